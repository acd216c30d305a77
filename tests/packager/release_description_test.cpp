// setup.ini read as the installer reads it, and the warnings for a description that does not
// suit the game.
#include <gtest/gtest.h>

#include "release_description_check.hpp"

namespace orvex::pack {
namespace {

TEST(ReleaseDescription, ReadsValuesAsTheInstallerDoes) {
  const std::string ini =
      "[Other]\r\nGame_Name=Wrong\r\n"
      "[release_info]\r\n"
      "  game_name =  \"  Quoted Game  \"  \r\n"
      "Publisher='Single'\r\n"
      "DiskSpace=\r\n"
      ";ModAuth_1=commented\r\n"
      "GameEXEFile = bin\\game.exe\n";
  EXPECT_EQ(release_info_value(ini, "Game_Name"), "  Quoted Game  ");
  EXPECT_EQ(release_info_value(ini, "Publisher"), "Single");
  EXPECT_EQ(release_info_value(ini, "DiskSpace"), "");  // present but empty: not missing
  EXPECT_EQ(release_info_value(ini, "ModAuth_1"), std::nullopt);
  EXPECT_EQ(release_info_value(ini, "GameEXEFile"), "bin\\game.exe");
  EXPECT_EQ(release_info_value("Game_Name=x\r\n", "Game_Name"), std::nullopt);  // no section
}

std::vector<GameEntry> game_with(const std::string& exe) {
  return {{"bin", {}, true, 0}, {exe, {}, false, 0}};
}

std::string ini_with(const std::string& disk_space, const std::string& exe) {
  return "[Release_Info]\r\nGame_Name=G\r\nPublisher=P\r\nDiskSpace=" + disk_space +
         "\r\nModAuth_1=a\r\nModAuth_2=b\r\nModAuth_3=c\r\nGameEXEFile=" + exe + "\r\n";
}

TEST(ReleaseDescription, WarnsWhereTheInstallerWouldStumble) {
  const std::uint64_t three_mb = 3 * 1024 * 1024;
  struct Case {
    std::string ini;
    std::uint64_t game_bytes;
    std::size_t warnings;
    const char* first_warning_part;
  };
  const Case cases[] = {
      {ini_with("3 MB", "bin\\game.exe"), three_mb, 0, ""},
      {ini_with("3 MB", "BIN\\GAME.EXE"), three_mb, 0, ""},  // names match in any case
      {ini_with("3 MB", "bin\\game.exe"), three_mb + 1, 1, "take 4 MB"},
      {ini_with("400MB", "bin\\game.exe"), 1, 1, "not a whole number"},
      {ini_with("1.5 MB", "bin\\game.exe"), 1, 1, "not a whole number"},
      {ini_with("3 MB", "game.exe"), 1, 1, "point to nothing"},
      {ini_with("3 MB", "bin"), 1, 1, "point to nothing"},  // a folder is no program
      {"[Release_Info]\r\nGame_Name=G\r\n", 1, 6, "no Publisher"},  // one per missing key
  };
  for (const Case& c : cases) {
    const auto warnings = check_release_description(c.ini, game_with("bin\\game.exe"), c.game_bytes);
    ASSERT_EQ(warnings.size(), c.warnings) << c.ini;
    if (!warnings.empty()) {
      EXPECT_NE(warnings[0].find(c.first_warning_part), std::string::npos) << warnings[0];
    }
  }
}

}  // namespace
}  // namespace orvex::pack
