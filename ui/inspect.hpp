// A registered window message that every control of this library answers with one of its drawn
// properties, so that an end-to-end test in another process can read what a window's text does
// not tell: RegisterWindowMessage(kInspectMessageName), then send it with an Inspect value.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

inline constexpr const char* kInspectMessageName = "Orvex.Ui.Inspect";

enum class Inspect : WPARAM {
  FontColor = 1,        // the text colour, as a COLORREF
  FontWeight = 2,       // FW_NORMAL or FW_BOLD
  BackgroundColor = 3,  // as a COLORREF
};

// Each control's window carries its layout name as a global atom in this window property, so a
// test can find "Gauge" or "StyleLabel" whatever their captions say (ComponentName below).
inline constexpr const char* kNameProperty = "Orvex.Ui.Name";

// The name as the atom table spells it. Global atoms are shared by every program of the session
// and compared without regard to case, so the spelling is that of whichever program added the
// name first: a test's "NfoButton" may read back as the wizard's "NFOButton". Compare names with
// IsComponentNamed.
inline std::string ComponentName(HWND hwnd) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(hwnd, kNameProperty)));
  char name[256] = "";
  if (atom) GlobalGetAtomNameA(atom, name, sizeof name);
  return name;
}

inline bool IsComponentNamed(HWND hwnd, const std::string& name) {
  return lstrcmpiA(ComponentName(hwnd).c_str(), name.c_str()) == 0;
}

// A control's Tag (Component::Tag) is its window's user data, readable from any process.
inline int ComponentTag(HWND hwnd) { return static_cast<int>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

inline UINT InspectMessage() {
  static const UINT message = RegisterWindowMessageA(kInspectMessageName);
  return message;
}

}  // namespace ui
