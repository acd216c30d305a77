// How the extractor gathers the decoder's pieces into data reports: by size, by time (the writes'
// time included), the rest at the end, and a stop asked for by the caller.
#include "data_reports.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace orvex::unace {
namespace {

using ace::Result;
using Clock = DataReports::Clock;
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::size_t kLargest = DataReports::kLargest;

// Records what is written and reported. With a clock and a speed, each write moves the clock on
// by the time a destination of that speed takes.
struct Recorder {
  std::vector<std::size_t> sizes;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> written;
  std::vector<std::size_t> write_sizes;
  Result answer = Result::Ok;
  Clock::time_point* clock = nullptr;
  double bytes_per_second = 0;

  DataReports::Write Write() {
    return [this](std::span<const std::uint8_t> piece) {
      write_sizes.push_back(piece.size());
      written.insert(written.end(), piece.begin(), piece.end());
      if (clock != nullptr && bytes_per_second > 0) {
        *clock += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(piece.size() / bytes_per_second));
      }
      return Result::Ok;
    };
  }
  DataReports::Report Report() {
    return [this](std::span<const std::uint8_t> report) {
      sizes.push_back(report.size());
      bytes.insert(bytes.end(), report.begin(), report.end());
      // Reported bytes are written already.
      EXPECT_LE(bytes.size(), written.size());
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
  DataReports reports(out.Write(), out.Report(), 0, [&] { return now; });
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
  DataReports reports(out.Write(), out.Report(), 1000 + kLargest * 3 / 2, [&] { return now; });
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
  DataReports reports(out.Write(), out.Report(), 6 * kPiece, [&] { return now; });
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

// A destination that writes 1 MB/s: the writes' time counts, and a report comes after a piece
// whenever the interval has passed, so that no gap between reports reaches 100 ms.
TEST(DataReports, ASlowDestinationStillGetsAReportEveryHundredMilliseconds) {
  Clock::time_point now{};
  Recorder out;
  out.clock = &now;
  out.bytes_per_second = 1e6;
  const std::size_t total = 3 * kLargest + 5000;
  std::vector<Clock::time_point> report_times;
  auto report = out.Report();
  DataReports timed(out.Write(), [&](std::span<const std::uint8_t> r) {
    report_times.push_back(now);
    return report(r);
  }, total, [&] { return now; });
  std::vector<std::uint8_t> all;
  for (std::size_t done = 0; done < total;) {
    const auto piece = Piece(std::min(kPiece, total - done), static_cast<std::uint8_t>(done));
    all.insert(all.end(), piece.begin(), piece.end());
    ASSERT_EQ(timed.Add(piece), Result::Ok);
    done += piece.size();
  }
  ASSERT_EQ(timed.Finish(), Result::Ok);
  EXPECT_EQ(out.bytes, all);
  EXPECT_EQ(out.written, all);
  for (const std::size_t w : out.write_sizes) EXPECT_LE(w, DataReports::kWritePiece);
  ASSERT_FALSE(report_times.empty());
  Clock::time_point previous{};
  for (const Clock::time_point t : report_times) {
    EXPECT_LT(t - previous, std::chrono::milliseconds(100));
    previous = t;
  }
}

TEST(DataReports, TheCallersStopEndsTheEntry) {
  Clock::time_point now{};
  Recorder out;
  out.answer = Result::Cancelled;
  DataReports reports(out.Write(), out.Report(), 1000 + kLargest, [&] { return now; });
  ASSERT_EQ(reports.Add(Piece(1000, 4)), Result::Ok);
  EXPECT_EQ(reports.Add(Piece(kLargest, 5)), Result::Cancelled);
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{kLargest}));
  EXPECT_EQ(reports.Finish(), Result::Ok);
  EXPECT_EQ(out.sizes, (std::vector<std::size_t>{kLargest})) << "what came after the stop is dropped";
}

}  // namespace
}  // namespace orvex::unace
