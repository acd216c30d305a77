// The NFO view's keyboard bindings: which key scrolls which axis, as a scroll-bar command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orvex::ansi {

// Keys by their Windows virtual-key codes, kept here as plain numbers so that the table stays
// portable; the view passes the code of its key-down message unchanged.
enum class Key : std::uint16_t {
  Space = 0x20,
  PageUp = 0x21,
  PageDown = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  F1 = 0x70,
  F2 = 0x71,
  F3 = 0x72,
  F4 = 0x73,
};

struct ScrollKey {
  Key key;
  bool ctrl;  // true: Ctrl is the only modifier held; false: any other state
  int axis;   // 0 horizontal, 1 vertical
  int code;   // scroll-bar command (ScrollCode)
};

// The bindings, searched from the top; the first row whose key and Ctrl column match wins.
std::span<const ScrollKey> ScrollKeys();

// The binding of a key, or none. `ctrl_only` is true when Ctrl is held and neither Shift nor Alt
// is: Shift + Left moves one column like Left alone, and Ctrl + Shift + Left does too.
std::optional<ScrollKey> FindScrollKey(std::uint16_t virtual_key, bool ctrl_only);

}  // namespace orvex::ansi
