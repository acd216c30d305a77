// How the extractor gathers the decoder's pieces into data reports: by size, by time, the rest at
// the end, and a stop asked for by the caller.
#include "data_reports.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace orvex::unace {
namespace {

using ace::Result;
using Clock = DataReports::Clock;
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::size_t kLargest = DataReports::kLargest;

struct Recorder {
  std::vector<std::size_t> sizes;
  std::vector<std::uint8_t> bytes;
  Result answer = Result::Ok;
  DataReports::Deliver Deliver() {
    return [this](std::span<const std::uint8_t> report) {
      sizes.push_back(report.size());
      bytes.insert(bytes.end(), report.begin(), report.end());
      return answer;
    };
  }
};

std::vector<std::uint8_t> Piece(std::size_t size, std::uint8_t first) {
  std::vector<std::uint8_t> piece(size);
  for (std::size_t i = 0; i < size; ++i) piece[i] = static_cast<std::uint8_t>(first + i * 7);
  return piece;
}

TEST(DataReports, GathersPiecesIntoReportsUpToTheLimitInOrder) {
  Clock::time_point now{};  // time stands still: only the size makes reports
  Recorder out;
  DataReports reports(out.Deliver(), 0, [&] { return now; });
  std::vector<std::uint8_t> all;
  for (std::size_t i = 0; i < kLargest / kPiece + 4; ++i) {
    const auto piece = Piece(kPiece, static_cast<std::uint8_t>(i));
    all.insert(all.end(), piece.begin(), piece.end());
    ASSERT_EQ(reports.Add(piece), Result::Ok);
  }
  const auto odd = Piece(1000, 99);  // a piece that does not fill the rest
  all.insert(all.end(), odd.begin(), odd.end());
  ASSERT_EQ(reports.Add(odd), Result::Ok);
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{kLargest}));
  ASSERT_EQ(reports.Finish(), Result::Ok);
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{kLargest, 4 * kPiece + 1000}));
  EXPECT_EQ(out.bytes, all);
  ASSERT_EQ(reports.Finish(), Result::Ok);
  EXPECT_EQ(out.sizes.size(), 2u) << "nothing waits, nothing more is reported";
}

TEST(DataReports, APieceLargerThanTheRoomLeftIsSplitAtTheLimit) {
  Clock::time_point now{};
  Recorder out;
  DataReports reports(out.Deliver(), 1000 + kLargest * 3 / 2, [&] { return now; });
  const auto small = Piece(1000, 1);
  const auto large = Piece(kLargest * 3 / 2, 2);
  ASSERT_EQ(reports.Add(small), Result::Ok);
  ASSERT_EQ(reports.Add(large), Result::Ok);
  ASSERT_EQ(reports.Finish(), Result::Ok);
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{kLargest, 1000 + large.size() - kLargest}));
}

TEST(DataReports, AReportOnceTheIntervalHasPassedSinceTheLastOne) {
  Clock::time_point now{};
  Recorder out;
  DataReports reports(out.Deliver(), 6 * kPiece, [&] { return now; });
  const auto piece = Piece(kPiece, 3);
  ASSERT_EQ(reports.Add(piece), Result::Ok);
  now += DataReports::kInterval - std::chrono::milliseconds(1);
  ASSERT_EQ(reports.Add(piece), Result::Ok);
  EXPECT_TRUE(out.sizes.empty()) << "24 ms after the entry's start: still gathering";
  now += std::chrono::milliseconds(1);
  ASSERT_EQ(reports.Add(piece), Result::Ok);
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{3 * kPiece}));
  // A slow medium: every piece takes longer than the interval and is reported on its own.
  for (int i = 0; i < 3; ++i) {
    now += std::chrono::milliseconds(40);
    ASSERT_EQ(reports.Add(piece), Result::Ok);
  }
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{3 * kPiece, kPiece, kPiece, kPiece}));
}

TEST(DataReports, TheCallersStopEndsTheEntry) {
  Clock::time_point now{};
  Recorder out;
  out.answer = Result::Cancelled;
  DataReports reports(out.Deliver(), 1000 + kLargest, [&] { return now; });
  ASSERT_EQ(reports.Add(Piece(1000, 4)), Result::Ok);
  EXPECT_EQ(reports.Add(Piece(kLargest, 5)), Result::Cancelled);
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{kLargest}));
  EXPECT_EQ(reports.Finish(), Result::Ok);
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{kLargest})) << "what came after the stop is dropped";
}

}  // namespace
}  // namespace orvex::unace
