// Colours and fonts as the window layouts give them.
#pragma once

#include <windows.h>

namespace ui {

// Either red/green/blue or one of the system's colours (COLOR_BTNFACE ...), which is looked up
// when drawn so that it follows the colour scheme.
struct Color {
  COLORREF rgb = 0;
  int system = -1;  // a COLOR_* index, or -1 for rgb

  static constexpr Color Rgb(int red, int green, int blue) { return {RGB(red, green, blue), -1}; }
  static constexpr Color System(int index) { return {0, index}; }
  COLORREF Resolve() const { return system >= 0 ? GetSysColor(system) : rgb; }
  bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color Black = Color::Rgb(0, 0, 0);
inline constexpr Color White = Color::Rgb(255, 255, 255);
inline constexpr Color Navy = Color::Rgb(0, 0, 128);
inline constexpr Color Red = Color::Rgb(255, 0, 0);
inline constexpr Color ButtonFace = Color::System(COLOR_BTNFACE);
inline constexpr Color ButtonShadow = Color::System(COLOR_BTNSHADOW);
inline constexpr Color ButtonHighlight = Color::System(COLOR_BTNHIGHLIGHT);
inline constexpr Color WindowBackground = Color::System(COLOR_WINDOW);
inline constexpr Color WindowText = Color::System(COLOR_WINDOWTEXT);
inline constexpr Color GrayText = Color::System(COLOR_GRAYTEXT);
}  // namespace colors

// A font by face name and pixel height (negative: character height, as layouts store it).
// Heights are never scaled for the screen's density.
struct Font {
  const char* face = "MS Sans Serif";
  int height = -11;
  bool bold = false;
  Color color = colors::WindowText;
};

// Shared GDI objects, created on first use and kept for the life of the program, so controls
// never own (or leak) fonts and brushes.
HFONT FontHandle(const Font& font);
HBRUSH BrushHandle(COLORREF color);

}  // namespace ui
