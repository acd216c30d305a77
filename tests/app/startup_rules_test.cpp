// The start-up's rules: the preparation gauge, the texts naming the game, and the workspace name.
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
