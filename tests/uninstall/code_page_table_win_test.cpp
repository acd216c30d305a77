// The native code page 932 table against the system's own lead bytes for that page.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "uninstall/ansi_code_page.hpp"

namespace orvex::uninstall {
namespace {

TEST(DoubleBytePath, The932TableHasTheSystemsLeadBytes) {
  CPINFO info{};
  if (!GetCPInfo(932, &info)) GTEST_SKIP() << "code page 932 is not installed";
  const AnsiCodePage table = AnsiCodePage::Japanese932();
  for (int byte = 0; byte < 256; ++byte) {
    const std::string pair{static_cast<char>(byte), '\x5C'};
    EXPECT_EQ(table.CharLength(pair, 0) == 2, IsDBCSLeadByteEx(932, static_cast<BYTE>(byte)) != FALSE)
        << "byte " << byte;
  }
}

}  // namespace
}  // namespace orvex::uninstall
