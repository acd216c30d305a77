#include "preparation_trace_win.hpp"

#include "setup_windows_win.hpp"

namespace startup_test {

PreparationTrace FollowPreparation(DWORD pid, orvex::driver::Window setup, const TempFolder& temp,
                                   const std::string& screenshot_name, orvex::driver::Duration timeout) {
  PreparationTrace trace;
  const Window gauge = FindNamed(setup, "ProgressBar");
  const Window backdrop = FindForm(pid, "Main");
  const auto deadline = Clock::now() + timeout;
  const auto record = [&](int value) {
    if (value < 0 || (!trace.gauge.empty() && trace.gauge.back() == value)) return;
    trace.gauge.push_back(value);
  };
  while (Clock::now() < deadline) {
    if (!setup.Visible()) {
      trace.hidden = Clock::now();
      trace.handed_over = true;
      break;
    }
    if (backdrop.Visible()) trace.backdrop_before_handover = true;
    // A read waits while the window pauses with the full gauge; it then answers after hiding.
    // A value below 100 was answered before the pause began, so the time taken before asking
    // never makes the pause look shorter than it was, however late this process runs.
    const auto asked = Clock::now();
    const int value = GaugeValue(gauge.Text());
    if (value >= 0 && value < 100) trace.last_before_full = asked;
    record(value);
    if (trace.temp_while_counting.empty() && value >= 20 && value < 100) {
      trace.temp_while_counting = temp.List();
      trace.screenshot = orvex::driver::SaveScreenshot(setup, screenshot_name);
    }
    Sleep(3);
  }
  // The last value may have been set while the window was already hiding.
  record(GaugeValue(gauge.Text()));
  return trace;
}

bool IsPreparationSequence(const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    const bool possible = (v >= 0 && v <= 49) || (v >= 51 && v <= 99 && v % 2 == 1) || v == 100;
    if (!possible || (i > 0 && v <= values[i - 1])) return false;
  }
  return true;
}

}  // namespace startup_test
