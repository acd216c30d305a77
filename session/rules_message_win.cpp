#include "session/rules_message_win.hpp"

#include <windows.h>

#include "ui/ui.hpp"

namespace {

UINT IconFlags(orvex::rules::MessageIcon icon) {
  switch (icon) {
    case orvex::rules::MessageIcon::Error: return MB_ICONERROR;
    case orvex::rules::MessageIcon::Warning: return MB_ICONWARNING;
    case orvex::rules::MessageIcon::Information: return MB_ICONINFORMATION;
  }
  return 0;
}

}  // namespace

void ShowRulesMessage(const orvex::rules::Message& message) {
  ui::ShowMessageBox(message.text, message.caption, MB_OK | IconFlags(message.icon));
}
