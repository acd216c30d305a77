// setup.ini read as the installer reads it, and the errors and warnings for a description that
// does not suit the game.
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
  EXPECT_EQ(ReleaseInfoValue(ini, "Game_Name"), "  Quoted Game  ");
  EXPECT_EQ(ReleaseInfoValue(ini, "Publisher"), "Single");
  EXPECT_EQ(ReleaseInfoValue(ini, "DiskSpace"), "");  // present but empty: not missing
  EXPECT_EQ(ReleaseInfoValue(ini, "ModAuth_1"), std::nullopt);
  EXPECT_EQ(ReleaseInfoValue(ini, "GameEXEFile"), "bin\\game.exe");
  EXPECT_EQ(ReleaseInfoValue("Game_Name=x\r\n", "Game_Name"), std::nullopt);  // no section
}

std::vector<GameEntry> game_with(const std::string& exe) {
  return {{"bin", {}, true, 0}, {exe, {}, false, 0}};
}

std::string ini_with(const std::string& disk_space, const std::string& exe) {
  return "[Release_Info]\r\nGame_Name=G\r\nPublisher=P\r\nDiskSpace=" + disk_space +
         "\r\nModAuth_1=a\r\nModAuth_2=b\r\nModAuth_3=c\r\nGameEXEFile=" + exe + "\r\n";
}

TEST(ReleaseDescription, RefusesWhatTheInstallerCannotUseAndWarnsOfTheDoubtful) {
  const std::uint64_t three_mb = 3 * 1024 * 1024;
  struct Case {
    std::string ini;
    std::uint64_t game_bytes;
    std::size_t errors, warnings;
    const char* first_problem_part;  // of the first error, else of the first warning
  };
  const auto with_name = [](const std::string& key, const std::string& value) {
    std::string ini = ini_with("3 MB", "bin\\game.exe");
    const std::size_t at = ini.find(key + "=");
    const std::size_t end = ini.find("\r\n", at);
    return ini.replace(at, end - at, key + "=" + value);
  };
  const Case cases[] = {
      {ini_with("3 MB", "bin\\game.exe"), three_mb, 0, 0, ""},
      {ini_with("3 MB", "BIN\\GAME.EXE"), three_mb, 0, 0, ""},  // names match in any case
      {ini_with("3 MB", "bin\\game.exe"), three_mb + 1, 0, 1, "take 4 MB"},
      {ini_with("400MB", "bin\\game.exe"), 1, 1, 0, "DiskSpace '400MB' is not a whole number"},
      {ini_with("1.5 MB", "bin\\game.exe"), 1, 1, 0, "cannot convert"},
      {ini_with("3 MB", "game.exe"), 1, 0, 1, "point to nothing"},
      {ini_with("3 MB", "bin"), 1, 0, 1, "point to nothing"},  // a folder is no program
      {ini_with("3 MB", "\\bin\\game.exe"), 1, 1, 0, "GameEXEFile '\\bin\\game.exe' starts with a backslash"},
      {ini_with("3 MB", "..\\game.exe"), 1, 1, 0, "leads out of the destination folder"},
      {ini_with("3 MB", "C:\\game.exe"), 1, 1, 0, "not a relative path"},
      {with_name("Game_Name", "Game: The Sequel"), three_mb, 1, 0, "Game_Name 'Game: The Sequel' holds a character"},
      {with_name("Publisher", "Group."), three_mb, 1, 0, "Publisher 'Group.' ends in a dot"},
      {with_name("Publisher", "  "), three_mb, 1, 0, "Publisher '' is empty"},  // blanks trimmed as read
      {"[Release_Info]\r\nGame_Name=G\r\n", 1, 6, 0, "no Publisher in [Release_Info]: the installer would show ERROR"},
  };
  for (const Case& c : cases) {
    const DescriptionFindings found = CheckReleaseDescription(c.ini, game_with("bin\\game.exe"), c.game_bytes);
    ASSERT_EQ(found.errors.size(), c.errors) << c.ini;
    ASSERT_EQ(found.warnings.size(), c.warnings) << c.ini;
    const std::vector<std::string>& first = found.errors.empty() ? found.warnings : found.errors;
    if (!first.empty()) {
      EXPECT_NE(first[0].find(c.first_problem_part), std::string::npos) << first[0];
    }
  }
}

}  // namespace
}  // namespace orvex::pack
