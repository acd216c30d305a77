// Modal message boxes with the application's usual owner: the active form, or the main form.
// The program's other forms are disabled while the box is open.
#pragma once

#include <windows.h>

#include <string_view>

namespace ui {

// Shows `text` (a lone CR breaks the line) with `caption`; flags as MessageBox takes them
// (MB_OK | MB_ICONERROR ...). Returns the button pressed (IDOK ...).
int ShowMessageBox(std::string_view text, std::string_view caption, UINT flags);

}  // namespace ui
