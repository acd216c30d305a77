#include "ui/message_box.hpp"

#include <string>

#include "ui/application.hpp"

namespace ui {

int ShowMessageBox(std::string_view text, std::string_view caption, UINT flags) {
  Application& app = Application::Get();
  const HWND owner = app.MessageOwner();
  const HWND active = GetActiveWindow();
  // MessageBox disables and re-enables its owner itself; the other forms are ours to do.
  const std::vector<HWND> disabled = app.DisableFormsExcept(nullptr);
  std::vector<HWND> others;
  for (HWND w : disabled) {
    if (w == owner) EnableWindow(w, TRUE);
    else others.push_back(w);
  }
  const int result = MessageBoxA(owner, std::string(text).c_str(), std::string(caption).c_str(), flags);
  Application::EnableWindows(others);
  if (active && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
  return result;
}

}  // namespace ui
