// Following the preparation window from its first showing to the hand-over: the gauge's texts in
// the order they were seen, when the window hid, and whether the backdrop showed too early.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "driver.hpp"
#include "temp_folder_win.hpp"

namespace startup_test {

using Clock = std::chrono::steady_clock;

struct PreparationTrace {
  std::vector<int> gauge;                 // every value seen, each once, in order
  Clock::time_point last_before_full{};   // when the last value below 100 was asked for
  Clock::time_point hidden{};             // when the window was first seen hidden
  bool handed_over = false;               // the window hid before the timeout
  bool backdrop_before_handover = false;  // the backdrop was seen while the window still showed
  std::vector<TempEntry> temp_while_counting;  // the temporary folder, listed once past 20 %
  std::string screenshot;                 // of the window while counting
};

// Samples the gauge of the preparation window `setup` of process `pid` until the window hides
// or the timeout runs out.
PreparationTrace FollowPreparation(DWORD pid, orvex::driver::Window setup, const TempFolder& temp,
                                   const std::string& screenshot_name,
                                   orvex::driver::Duration timeout = std::chrono::seconds(30));

// True when `values` could be what the gauge shows: increasing, from 0 (before the first tick),
// 1 .. 49, then odd values from 51 to 99, then 100.
bool IsPreparationSequence(const std::vector<int>& values);

}  // namespace startup_test
