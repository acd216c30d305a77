// Finding the setup program's windows and controls by the names its layouts give them (each
// window carries its name as a property), whatever their captions say.
#pragma once

#include <string>

#include "driver.hpp"

namespace startup_test {

using orvex::driver::Window;

// The top-level window of process `pid` named `name` ("Setup", "Main", "Settings"), or null.
Window FindForm(DWORD pid, const std::string& name);
// The control named `name` inside `form`, or null.
Window FindNamed(Window form, const std::string& name);
// The value a gauge shows ("42 %" gives 42); -1 for any other text.
int GaugeValue(const std::string& text);

}  // namespace startup_test
