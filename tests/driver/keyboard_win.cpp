// Keys for another process's windows: posted to its queue, or synthesised with SendInput.
#include "driver.hpp"
#include "text_win.hpp"

namespace orvex::driver {
namespace {

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
    case VK_HOME: case VK_END: case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
  }
}

// The lParam of WM_KEYDOWN / WM_KEYUP: repeat count 1, scan code, extended flag, and for a
// release the previous-state and transition bits.
LPARAM KeyParam(WORD vk, bool release) {
  LPARAM param = 1 | (static_cast<LPARAM>(MapVirtualKeyW(vk, 0 /* MAPVK_VK_TO_VSC */)) << 16);
  if (IsExtendedKey(vk)) param |= 1L << 24;
  if (release) param |= (1L << 30) | (1UL << 31);
  return param;
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

bool SendAll(std::vector<INPUT>& inputs) {
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace

bool PostKey(Window target, WORD virtual_key) {
  return target.Post(WM_KEYDOWN, virtual_key, KeyParam(virtual_key, false)) &&
         target.Post(WM_KEYUP, virtual_key, KeyParam(virtual_key, true));
}

bool PostText(Window target, std::string_view text) {
  for (wchar_t c : Widen(text)) {
    if (!target.Post(WM_CHAR, c, 1)) return false;
  }
  return true;
}

bool BringToFront(Window window) {
  if (!window.Exists()) return false;
  if (GetForegroundWindow() == window.hwnd()) return true;
  SetForegroundWindow(window.hwnd());
  return WaitUntil([&] { return GetForegroundWindow() == window.hwnd(); }, Duration{2000});
}

bool TypeKey(Window window, WORD virtual_key, bool shift, bool ctrl, bool alt) {
  if (!BringToFront(window)) return false;
  std::vector<INPUT> inputs;
  const WORD modifiers[] = {static_cast<WORD>(shift ? VK_SHIFT : 0), static_cast<WORD>(ctrl ? VK_CONTROL : 0),
                            static_cast<WORD>(alt ? VK_MENU : 0)};
  for (WORD m : modifiers) {
    if (m) inputs.push_back(KeyInput(m, 0, 0));
  }
  inputs.push_back(KeyInput(virtual_key, 0, 0));
  inputs.push_back(KeyInput(virtual_key, 0, KEYEVENTF_KEYUP));
  for (int i = 2; i >= 0; --i) {
    if (modifiers[i]) inputs.push_back(KeyInput(modifiers[i], 0, KEYEVENTF_KEYUP));
  }
  return SendAll(inputs);
}

bool TypeText(Window window, std::string_view text) {
  if (!BringToFront(window)) return false;
  std::vector<INPUT> inputs;
  for (wchar_t c : Widen(text)) {
    inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE));
    inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
  }
  return SendAll(inputs);
}

}  // namespace orvex::driver
