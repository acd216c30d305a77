#include "rules/uninstall_list.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

constexpr std::string_view kDir = "C:\\Pub\\Game\\";

TEST(UninstallList, OneLinePerEntryThatReportsData) {
  UninstallList list;
  // Entry "readme.txt" reported in three pieces, then a file in a subfolder in two; the folder
  // entry "data" reports no data and so gets no line.
  for (const char* name : {"readme.txt", "readme.txt", "readme.txt", "data\\level1.map",
                           "data\\level1.map"}) {
    list.OnEntryData(true, kDir, name);
  }
  EXPECT_EQ(list.FileBytes(), "C:\\Pub\\Game\\readme.txt\r\nC:\\Pub\\Game\\data\\level1.map\r\n");
  EXPECT_EQ(list.LastLoggedName(), "data\\level1.map");
}

TEST(UninstallList, OnlyTheEntryListedLastIsComparedAndExactly) {
  UninstallList list;
  for (const char* name : {"a.txt", "b.txt", "a.txt", "A.TXT", "A.TXT"}) {
    list.OnEntryData(true, kDir, name);
  }
  EXPECT_EQ(list.FileBytes(),
            "C:\\Pub\\Game\\a.txt\r\nC:\\Pub\\Game\\b.txt\r\nC:\\Pub\\Game\\a.txt\r\n"
            "C:\\Pub\\Game\\A.TXT\r\n");
}

TEST(UninstallList, UninstallSupportClearedRecordsNothing) {
  UninstallList list;
  list.OnEntryData(false, kDir, "a.txt");
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.LastLoggedName(), "");
  list.OnEntryData(true, kDir, "a.txt");  // not mistaken for a repeat of an entry never listed
  EXPECT_EQ(list.Count(), 1u);
}

TEST(UninstallList, NamesWithLineBreaksNeverBecomeLines) {
  UninstallList list;
  list.OnEntryData(true, kDir, "evil\r\nC:\\Windows\\system.ini");
  list.OnEntryData(true, kDir, "evil\nC:\\boot.ini");
  list.OnEntryData(true, kDir, std::string_view("nul\0C:\\x", 8));
  list.OnEntryData(true, kDir, "good.txt");
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.FileBytes(), "C:\\Pub\\Game\\good.txt\r\n");
}

TEST(UninstallRecord, EveryLineEndsInCrLfAndNothingElseIsWritten) {
  UninstallList list;
  EXPECT_EQ(list.FileBytes(), "");
  list.OnEntryData(true, kDir, "game.exe");
  list.OnEntryData(true, kDir, "caf\xE9.txt");  // ANSI bytes pass through unchanged
  list.Add("\\Programs\\Pub\\Game.lnk");
  list.Add("\\Programs\\Pub\\UnInstall Game.lnk");
  list.Add("C:\\odd\r\nC:\\Windows\\Start Menu\\Programs\\Pub\\Game.lnk");  // refused
  EXPECT_EQ(list.FileBytes(),
            "C:\\Pub\\Game\\game.exe\r\n"
            "C:\\Pub\\Game\\caf\xE9.txt\r\n"
            "\\Programs\\Pub\\Game.lnk\r\n"
            "\\Programs\\Pub\\UnInstall Game.lnk\r\n");
  EXPECT_EQ(list.Count(), 4u);
}

TEST(UninstallRecord, LongListsAndLongLinesComeOutWhole) {
  UninstallList list;
  std::string expected;
  const std::string long_name(70'000, 'x');  // longer than the list's storage blocks
  for (int i = 0; i < 5'000; ++i) {
    const std::string name = i == 2'500 ? long_name : "data\\file" + std::to_string(i) + ".bin";
    list.OnEntryData(true, kDir, name);
    list.OnEntryData(true, kDir, name);
    expected += std::string(kDir) + name + "\r\n";
  }
  EXPECT_EQ(list.Count(), 5'000u);
  EXPECT_EQ(list.FileBytes(), expected);
}

TEST(UninstallRecord, FilesBesideTheGame) {
  EXPECT_EQ(UninstallRecordPath(kDir), "C:\\Pub\\Game\\UnInstall.dat");
  EXPECT_EQ(UninstallerSource("C:\\TEMP\\orx1A.tmp"), "C:\\TEMP\\orx1A.tmp\\UnInstall.exe");
  EXPECT_EQ(UninstallerTarget(kDir), "C:\\Pub\\Game\\UnInstall.exe");
  EXPECT_EQ(CannotCreateFileText("Q:\\UnInstall.dat"), "Cannot create file Q:\\UnInstall.dat");
}

}  // namespace
}  // namespace orvex::rules
