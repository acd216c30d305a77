// The sixteen text colours of the ANSI colour commands and the colour of quoted lines.
#pragma once

#include <array>
#include <cstdint>

namespace orvex::ansi {

// An RGB colour. Windows' COLORREF holds the same bytes in the order blue, green, red;
// the view converts at the drawing edge.
struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend constexpr bool operator==(Colour, Colour) = default;
};

// Indexed by colour code − 30 (text) or − 40 (background): black, red, green, yellow, blue,
// magenta, cyan, white.
inline constexpr std::array<Colour, 8> NormalColors{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
}};

// Text colours while the bright attribute (command 1) is on. Backgrounds are never bright.
inline constexpr std::array<Colour, 8> BrightColors{{
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

// Lines that start with ":" or ">" (quoted mail and news text) begin in teal.
inline constexpr Colour QuoteColor = NormalColors[6];

inline constexpr Colour Black{0, 0, 0};

}  // namespace orvex::ansi
