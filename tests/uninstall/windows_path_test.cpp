#include "uninstall/windows_path.hpp"

#include <gtest/gtest.h>

namespace orvex::uninstall {
namespace {

struct ParseCase {
  const char* text;
  PathProblem problem;
  const char* normal;  // Text() when accepted
};

TEST(UninstallPath, AcceptsDrivePathsInOneForm) {
  const ParseCase cases[] = {
      {"C:\\Games\\X\\a.txt", PathProblem::None, "C:\\Games\\X\\a.txt"},
      {"c:/Games//X/./data\\..\\a.txt", PathProblem::None, "c:\\Games\\X\\a.txt"},
      {"C:\\Games\\X\\", PathProblem::None, "C:\\Games\\X"},
      {"C:\\", PathProblem::None, "C:\\"},
      {"C:\\Games\\..", PathProblem::None, "C:\\"},
      {"C:\\Games\\X\\...x", PathProblem::None, "C:\\Games\\X\\...x"},
      {"C:\\Games\\X\\console\\com10.txt", PathProblem::None, "C:\\Games\\X\\console\\com10.txt"},
      {"C:\\Spiele\\\xC4rger.txt", PathProblem::None, "C:\\Spiele\\\xC4rger.txt"},
  };
  for (const ParseCase& c : cases) {
    const ParsedPath parsed = ParseAbsolutePath(c.text);
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
    EXPECT_EQ(parsed.path.Text(), c.normal) << c.text;
  }
}

TEST(UninstallPath, RefusesWhatIsNotAPlainDrivePath) {
  const ParseCase cases[] = {
      {"", PathProblem::Empty, ""},
      {"data\\a.txt", PathProblem::NotAbsolute, ""},
      {"\\Programs\\Pub\\Game.lnk", PathProblem::NotAbsolute, ""},  // no "Start Menu" value
      {"C:a.txt", PathProblem::NotAbsolute, ""},
      {"C:", PathProblem::NotAbsolute, ""},
      {"1:\\a", PathProblem::NotAbsolute, ""},
      {"\\\\server\\share\\a.txt", PathProblem::NetworkOrDevice, ""},
      {"\\\\?\\C:\\Games\\X\\a.txt", PathProblem::NetworkOrDevice, ""},
      {"\\\\.\\PhysicalDrive0", PathProblem::NetworkOrDevice, ""},
      {"//server/share/a.txt", PathProblem::NetworkOrDevice, ""},
      {"C:\\Games\\X\\NUL", PathProblem::NetworkOrDevice, ""},
      {"C:\\Games\\X\\com1.txt", PathProblem::NetworkOrDevice, ""},
      {"C:\\Games\\X\\Lpt9", PathProblem::NetworkOrDevice, ""},
      {"C:\\Games\\aux.d\\a.txt", PathProblem::NetworkOrDevice, ""},
      {"C:\\Games\\X\\CON .log", PathProblem::NetworkOrDevice, ""},
      {"C:\\Games\\X\\conout$", PathProblem::NetworkOrDevice, ""},
      {"C:\\Games\\X\\a.txt:secret", PathProblem::StreamName, ""},
      {"C:\\Games\\X\\a.txt::$DATA", PathProblem::StreamName, ""},
      {"C:\\Games\\X:y\\a.txt", PathProblem::StreamName, ""},
      {"C:\\..\\a.txt", PathProblem::EscapesRoot, ""},
      {"C:\\Games\\..\\..\\Windows\\a.dll", PathProblem::EscapesRoot, ""},
      {"C:\\Games\\X.\\a.txt", PathProblem::BadName, ""},
      {"C:\\Games\\X \\a.txt", PathProblem::BadName, ""},
      {"C:\\Games\\X\\a.txt.", PathProblem::BadName, ""},
      {"C:\\Games\\X\\*.*", PathProblem::BadName, ""},
      {"C:\\Games\\X\\a?.txt", PathProblem::BadName, ""},
      {"C:\\Games\\X\\a\tb.txt", PathProblem::BadName, ""},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseAbsolutePath(c.text).problem, c.problem) << c.text;
  }
}

TEST(UninstallPath, RefusesTextsLongerThanTheAnsiFunctionsTake) {
  const std::string folder = "C:\\Games\\X\\";
  const std::string at_limit = folder + std::string(kMaxPathChars - folder.size(), 'a');
  EXPECT_EQ(ParseAbsolutePath(at_limit).problem, PathProblem::None);
  EXPECT_EQ(ParseAbsolutePath(at_limit + "a").problem, PathProblem::TooLong);
  EXPECT_EQ(ParseAbsolutePath(folder + std::string(40000, 'b')).problem, PathProblem::TooLong);
  // Judged as written: ".." that would bring it back under the limit does not make it usable.
  std::string climbing = folder;
  for (int i = 0; i < 60; ++i) climbing += "x\\..\\";
  EXPECT_EQ(ParseAbsolutePath(climbing + "..\\Outside\\s.txt").problem, PathProblem::TooLong);
}

WinPath P(const char* text) {
  const ParsedPath parsed = ParseAbsolutePath(text);
  EXPECT_TRUE(parsed.ok()) << text;
  return parsed.path;
}

TEST(UninstallPath, InsideComparesWholeNamesWithoutCase) {
  const struct {
    const char* path;
    const char* folder;
    bool inside;
  } cases[] = {
      {"C:\\Games\\X\\a.txt", "C:\\Games\\X", true},
      {"c:\\GAMES\\x\\Data\\A.TXT", "C:\\Games\\X", true},
      {"C:\\Spiele\\\xC4rger\\a.txt", "C:\\spiele\\\xE4rger", true},  // accented letters fold too
      {"C:\\Games\\X2\\a.txt", "C:\\Games\\X", false},   // a longer name is another folder
      {"C:\\Games\\X.bak\\a.txt", "C:\\Games\\X", false},
      {"C:\\Games\\X", "C:\\Games\\X", false},           // not inside itself
      {"C:\\Games", "C:\\Games\\X", false},
      {"D:\\Games\\X\\a.txt", "C:\\Games\\X", false},
      {"C:\\Games\\X\\..\\Y\\a.txt", "C:\\Games\\X", false},
      {"C:\\Games\\X\\sub\\..\\a.txt", "C:\\Games\\X", true},
      {"C:\\a.txt", "C:\\", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsInside(P(c.path), P(c.folder)), c.inside) << c.path << " in " << c.folder;
  }
}

TEST(UninstallPath, SamePathIgnoresCaseAndSpelling) {
  EXPECT_TRUE(SamePath(P("c:\\games\\x\\UNINSTALL.DAT"), P("C:/Games/X/./UnInstall.dat")));
  EXPECT_FALSE(SamePath(P("C:\\Games\\X\\UnInstall.dat"), P("C:\\Games\\X\\UnInstall.da")));
  EXPECT_FALSE(SamePath(P("C:\\Games\\X"), P("C:\\Games\\X\\a")));
}

TEST(UninstallPath, ParentStopsAtTheRoot) {
  EXPECT_EQ(P("C:\\Games\\X\\a.txt").Parent().Text(), "C:\\Games\\X");
  EXPECT_EQ(P("C:\\Games").Parent().Text(), "C:\\");
  EXPECT_EQ(P("C:\\").Parent().Text(), "C:\\");
}

}  // namespace
}  // namespace orvex::uninstall
