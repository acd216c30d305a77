#include "setup_windows_win.hpp"

#include "ui/inspect.hpp"

namespace startup_test {

Window FindForm(DWORD pid, const std::string& name) {
  for (Window window : orvex::driver::WindowsOf(pid)) {
    if (ui::IsComponentNamed(window.hwnd(), name)) return window;
  }
  return {};
}

Window FindNamed(Window form, const std::string& name) {
  if (!form) return {};
  for (Window child : orvex::driver::DescendantsOf(form)) {
    if (ui::IsComponentNamed(child.hwnd(), name)) return child;
  }
  return {};
}

int GaugeValue(const std::string& text) {
  const std::size_t suffix = text.find(" %");
  if (suffix == std::string::npos || suffix == 0 || suffix + 2 != text.size()) return -1;
  int value = 0;
  for (std::size_t i = 0; i < suffix; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace startup_test
