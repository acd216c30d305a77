#include "ansi/scroll_keys.hpp"

#include <array>

#include "ansi/scroll.hpp"

namespace orvex::ansi {
namespace {

constexpr std::array<ScrollKey, 16> kScrollKeys{{
    {Key::Left, false, kHorizontal, kLineUp},      // one column left
    {Key::Right, false, kHorizontal, kLineDown},   // one column right
    {Key::Left, true, kHorizontal, kPageUp},       // one page left
    {Key::Right, true, kHorizontal, kPageDown},    // one page right
    {Key::Home, false, kVertical, kTop},           // first line
    {Key::End, false, kVertical, kBottom},         // last position
    {Key::Space, false, kVertical, kPageDown},
    {Key::Up, false, kVertical, kLineUp},
    {Key::Down, false, kVertical, kLineDown},
    {Key::PageUp, false, kVertical, kPageUp},
    {Key::PageDown, false, kVertical, kPageDown},
    {Key::F2, false, kVertical, kPageUp},
    {Key::F3, false, kVertical, kTop},
    {Key::F4, false, kVertical, kBottom},
    {Key::Home, true, kHorizontal, kTop},          // first column
    {Key::End, true, kHorizontal, kBottom},        // last column
}};

}  // namespace

std::span<const ScrollKey> ScrollKeys() { return kScrollKeys; }

std::optional<ScrollKey> FindScrollKey(std::uint16_t virtual_key, bool ctrl_only) {
  for (const ScrollKey& row : kScrollKeys) {
    if (static_cast<std::uint16_t>(row.key) == virtual_key && row.ctrl == ctrl_only) return row;
  }
  return std::nullopt;
}

}  // namespace orvex::ansi
