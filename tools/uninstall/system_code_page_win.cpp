#include "system_code_page_win.hpp"

#include <windows.h>

#include "uninstall/ansi_code_page.hpp"

namespace orvex::uninstall {
namespace {

bool IsSystemLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace

void UseSystemAnsiCodePage() {
  CPINFO info{};
  if (GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1) {
    SetSystemAnsiCodePage(AnsiCodePage::DoubleByte(IsSystemLeadByte));
  }
}

}  // namespace orvex::uninstall
