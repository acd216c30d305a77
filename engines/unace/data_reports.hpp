// How an entry's data reaches the caller: the decoder's pieces (up to 64 KiB each) are gathered
// and written, and the written bytes reported. Data waits until 1 MiB has gathered, or, after a
// piece, until 25 ms have passed since the previous report (or the entry's start), and the rest
// at the entry's end. It is written in pieces of 64 KiB, and the time the writes take counts
// too: once 25 ms have passed, what has been written so far is reported before the next piece.
// A caller that processes window messages on every report so keeps its window live on any
// medium (40 reports a second while data comes; on a destination that writes 1 MB/s, one at
// least every 90 ms, and on a slower one at most one piece's write late), without paying for
// thousands of reports per large entry.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "ace_result.hpp"

namespace orvex::unace {

class DataReports {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kLargest = std::size_t{1} << 20;
  static constexpr std::size_t kWritePiece = std::size_t{64} << 10;
  static constexpr Clock::duration kInterval = std::chrono::milliseconds(25);

  using Write = std::function<ace::Result(std::span<const std::uint8_t> piece)>;
  using Report = std::function<ace::Result(std::span<const std::uint8_t> report)>;
  // `write` writes one piece, `report` reports written bytes; anything but Ok from either stops
  // the entry. `entry_size` (the entry's unpacked size) sizes the buffer. `now` is the clock
  // (tests pass their own).
  DataReports(Write write, Report report, std::uint64_t entry_size,
              std::function<Clock::time_point()> now = Clock::now);

  ace::Result Add(std::span<const std::uint8_t> piece);
  // Writes and reports what is waiting; call once the entry's data has all been added.
  ace::Result Finish();

 private:
  ace::Result Flush();

  Write write_;
  Report report_;
  std::function<Clock::time_point()> now_;
  Clock::time_point last_;
  std::vector<std::uint8_t> waiting_;
};

}  // namespace orvex::unace
