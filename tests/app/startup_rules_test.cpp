// The start-up's rules: the preparation gauge, the texts naming the game, the workspace name and
// the clean-up order.
#include <gtest/gtest.h>

#include <vector>

#include "app/startup_rules.hpp"

using namespace orvex::startup;

TEST(PreparationGauge, FillsInSeventyFiveTicksSkippingEvenValuesFromFifty) {
  std::vector<int> shown;
  int counter = 0;
  for (int ticks = 0; ticks < 1000; ++ticks) {
    const PrepTick tick = NextPrepTick(counter);
    counter = tick.counter;
    shown.push_back(tick.gauge);
    if (tick.finished) break;
  }
  std::vector<int> expected;
  for (int v = 1; v <= 49; ++v) expected.push_back(v);
  for (int v = 51; v <= 99; v += 2) expected.push_back(v);
  expected.push_back(100);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(shown.size(), 75u);
}

TEST(PreparationGauge, OnlyTheLastTickFinishes) {
  EXPECT_FALSE(NextPrepTick(0).finished);
  EXPECT_FALSE(NextPrepTick(97).finished);  // 98, then 99
  EXPECT_EQ(NextPrepTick(97).gauge, 99);
  EXPECT_TRUE(NextPrepTick(99).finished);
  EXPECT_EQ(NextPrepTick(99).counter, 100);
  EXPECT_EQ(NextPrepTick(49).gauge, 51);
}

TEST(StartupTexts, PreparationTextHasThreeLinesBrokenByLoneCarriageReturns) {
  EXPECT_EQ(PreparationText("Orvex Demo"),
            "Orvex Demo Setup\r"
            "is preparing the ORVEX Install Wizard which will guide\r"
            "you though the rest of the setup process.  Please wait.");
  EXPECT_EQ(PreparationText("ERROR").substr(0, 12), "ERROR Setup\r");
}

TEST(StartupTexts, BackdropTextStartsEachLineWithABlank) {
  EXPECT_EQ(BackdropText("Orvex Demo", "Orvex Soft"), " Orvex Demo\r \xA9 Orvex Soft");
  EXPECT_EQ(BackdropText("ERROR", "ERROR"), " ERROR\r \xA9 ERROR");
  // Before setup.ini was read: one blank, the break and the sign.
  EXPECT_EQ(BackdropText("", ""), " \r \xA9 ");
}

TEST(WorkspaceName, IsTheTemporaryNameLessItsLastThreeCharacters) {
  struct Case {
    const char* dir;
    const char* name;
    const char* expected;
  } cases[] = {
      {"C:\\TEMP\\", "C:\\TEMP\\orx1A2.tmp", "C:\\TEMP\\orx1A2."},
      {"C:\\TEMP\\", "C:\\TEMP\\orxFFFF.tmp", "C:\\TEMP\\orxFFFF."},
      {"C:\\users\\a b\\Temp\\", "C:\\users\\a b\\Temp\\orx1.tmp", "C:\\users\\a b\\Temp\\orx1."},
      // No name made, or one outside the folder: no workspace, so nothing is ever unpacked there.
      {"C:\\TEMP\\", "", ""},
      {"C:\\TEMP\\", "D:\\orx1.tmp", ""},
      {"C:\\TEMP\\", "C:\\TEMP\\ab", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WorkDirFromTempName(c.dir, c.name), c.expected) << c.name;
}

TEST(Cleanup, RemovesInItsOrderAndTheWorkspaceOnlyAfterItsFiles) {
  using K = CleanupStep::Kind;
  const TempFiles files{"T\\set1.tmp", "T\\ace2.tmp", "T\\bas3.tmp", "T\\orx4."};
  const std::vector<CleanupStep> expected = {
      {K::DeleteFile, "T\\ace2.tmp"},
      {K::DeleteFile, "T\\orx4.\\setup_1.mod"},
      {K::DeleteFile, "T\\orx4.\\setup_2.mod"},
      {K::DeleteFile, "T\\orx4.\\setup_3.mod"},
      {K::DeleteFile, "T\\orx4.\\setup.ini"},
      {K::DeleteFile, "T\\orx4.\\UnInstall.exe"},
      {K::RemoveEmptyDirectory, "T\\orx4."},
      {K::DeleteFile, "T\\set1.tmp"},
      {K::DeleteFile, "T\\bas3.tmp"},
  };
  EXPECT_EQ(CleanupPlan(files), expected);
}

TEST(Cleanup, AStartupThatStoppedEarlyTouchesOnlyWhatItMade) {
  using K = CleanupStep::Kind;
  // The payload copy failed: only its file exists, and no path is built from an empty workspace
  // (which would name "\setup.ini" at the root of the drive).
  EXPECT_EQ(CleanupPlan({"T\\set1.tmp", "", "", ""}),
            (std::vector<CleanupStep>{{K::DeleteFile, "T\\set1.tmp"}}));
  EXPECT_TRUE(CleanupPlan({}).empty());
}
