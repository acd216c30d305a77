// How an entry's data reaches the caller: the decoder's pieces (up to 64 KiB each) are gathered
// into reports, each written and reported at once. A report is made once 1 MiB has gathered, or
// sooner, after a piece, when 25 ms have passed since the previous report (or the entry's start),
// and the rest at the entry's end. A caller that processes window messages on every report so
// keeps its window live on any medium (40 reports a second while data comes), without paying
// for thousands of reports per large entry.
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
  static constexpr Clock::duration kInterval = std::chrono::milliseconds(25);

  using Deliver = std::function<ace::Result(std::span<const std::uint8_t> report)>;
  // `deliver` writes and reports one report; anything but Ok stops the entry. `entry_size` (the
  // entry's unpacked size) sizes the buffer. `now` is the clock (tests pass their own).
  DataReports(Deliver deliver, std::uint64_t entry_size, std::function<Clock::time_point()> now = Clock::now);

  ace::Result Add(std::span<const std::uint8_t> piece);
  // Delivers what is waiting; call once the entry's data has all been added.
  ace::Result Finish();

 private:
  ace::Result Flush();

  Deliver deliver_;
  std::function<Clock::time_point()> now_;
  Clock::time_point last_;
  std::vector<std::uint8_t> waiting_;
};

}  // namespace orvex::unace
