#include "rules/extraction_progress.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

TEST(ProgressRounding, HalvesGoToTheEvenNeighbourAndTheBarClamps) {
  struct Case { double percent; int bar; };
  const Case cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {12.5, 12}, {37.5, 38}, {99.5, 100}, {0.49, 0}, {0.51, 1},
      {-3, 0}, {100.4, 100}, {250, 100}, {1e300, 100}, {-1e300, 0},
      {std::numeric_limits<double>::infinity(), 100},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BarPosition(c.percent), c.bar) << c.percent;
}

TEST(TotalProgress, FollowsTheVolumesAnnounced) {
  ExtractionProgress three(3);
  EXPECT_EQ(three.OnVolume(), 33);
  EXPECT_EQ(three.OnVolume(), 67);
  EXPECT_EQ(three.OnVolume(), 100);
  EXPECT_EQ(three.OnVolume(), 100);  // more announced than counted: stays full
  EXPECT_EQ(three.VolumesDone(), 4);

  ExtractionProgress eight(8);
  std::vector<int> bars;
  for (int i = 0; i < 8; ++i) bars.push_back(eight.OnVolume());
  EXPECT_EQ(bars, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));  // 12.5, 37.5, 62.5, 87.5
}

TEST(TotalProgress, NoVolumesCountedShowsZeroInsteadOfDividing) {
  ExtractionProgress none(0);
  EXPECT_EQ(none.OnVolume(), 0);
  EXPECT_EQ(none.VolumesDone(), 1);
  EXPECT_EQ(TotalBarPosition(5, 0), 0);
  EXPECT_EQ(TotalBarPosition(1, 200), 0);   // 0.5
  EXPECT_EQ(TotalBarPosition(3, 200), 2);   // 1.5
}

TEST(FileProgress, FollowsTheDataReportsOfTheCurrentEntry) {
  ExtractionProgress run(1);
  run.BeginEntry(1000);
  std::vector<int> bars;
  for (int piece : {300, 300, 300, 100}) bars.push_back(run.OnData(piece));
  EXPECT_EQ(bars, (std::vector<int>{30, 60, 90, 100}));
  EXPECT_DOUBLE_EQ(run.CurFileProgress(), 100.0);

  run.BeginEntry(8);  // a new entry starts from nothing
  EXPECT_EQ(run.CurFileSize(), 8);
  EXPECT_EQ(run.CurFileProgress(), 0.0);
  bars.clear();
  for (int piece : {1, 2, 2, 3}) bars.push_back(run.OnData(piece));
  EXPECT_EQ(bars, (std::vector<int>{12, 38, 62, 100}));  // 12.5, 37.5, 62.5: halves to even
}

TEST(FileProgress, OddEntriesShowSomethingSensible) {
  ExtractionProgress run(1);
  run.BeginEntry(0);  // no size to divide by: the entry counts as done
  EXPECT_EQ(run.OnData(512), 100);
  EXPECT_EQ(run.OnData(0), 100);

  run.BeginEntry(100);  // the library reports more than the header said
  EXPECT_EQ(run.OnData(150), 100);
  EXPECT_EQ(run.OnData(std::numeric_limits<std::int32_t>::max()), 100);

  run.BeginEntry(std::numeric_limits<std::int32_t>::max());  // one byte of 2 GiB
  EXPECT_EQ(run.OnData(1), 0);
}

TEST(ProgressLabels, FileLabelLosesItsFoldersOnceDataComes) {
  EXPECT_EQ(ArchiveLabelText("D:\\Release\\game.c01"), "game.c01");
  EXPECT_EQ(FileLabelAtHeader("data\\maps\\e1m1.map"), "data\\maps\\e1m1.map");
  EXPECT_EQ(FileLabelOnData("data\\maps\\e1m1.map"), "e1m1.map");
  EXPECT_EQ(FileLabelOnData("readme.txt"), "readme.txt");
}

TEST(EntryResults, OnlyFailuresOfEntriesWithDataStopTheRun) {
  EXPECT_FALSE(StopsRun(0, 1000));
  EXPECT_TRUE(StopsRun(9, 1000));
  EXPECT_TRUE(StopsRun(255, 1));
  EXPECT_FALSE(StopsRun(5, 0));  // a directory entry's failure is passed over
}

TEST(Callbacks, VolumeModesAndCancel) {
  EXPECT_EQ(VolumeEventOf(1), VolumeEvent::Advance);
  EXPECT_EQ(VolumeEventOf(0), VolumeEvent::Missing);
  EXPECT_EQ(VolumeEventOf(2), VolumeEvent::Ignore);
  EXPECT_EQ(VolumeEventOf(-1), VolumeEvent::Ignore);
  EXPECT_EQ(VolumeCallbackResult(VolumeEvent::Advance), 1);
  EXPECT_EQ(VolumeCallbackResult(VolumeEvent::Missing), 0);
  EXPECT_EQ(VolumeCallbackResult(VolumeEvent::Ignore), 1);
  EXPECT_EQ(DataCallbackResult(false), 1);
  EXPECT_EQ(DataCallbackResult(true), 0);
  EXPECT_EQ(MissingVolumeMessage("D:\\Release\\game.c01"),
            (Message{"Can't find file D:\\Release\\game.c01.\rProcess stopped...", "Error",
                     MessageIcon::Error}));
}

}  // namespace
}  // namespace orvex::rules
