#include <map>
#include <string>
#include <tuple>

#include "ui/color.hpp"

namespace ui {

HFONT FontHandle(const Font& font) {
  using Key = std::tuple<std::string, int, bool>;
  static std::map<Key, HFONT> fonts;
  const Key key{font.face ? font.face : "", font.height, font.bold};
  auto& handle = fonts[key];
  if (!handle) {
    // Asked for by face name: where the face is missing (Wine has no "MS Sans Serif" of its
    // own) the font mapper substitutes one of the same height.
    handle = CreateFontA(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, std::get<0>(key).c_str());
  }
  return handle;
}

HBRUSH BrushHandle(COLORREF color) {
  static std::map<COLORREF, HBRUSH> brushes;
  auto& brush = brushes[color];
  if (!brush) brush = CreateSolidBrush(color);
  return brush;
}

}  // namespace ui
