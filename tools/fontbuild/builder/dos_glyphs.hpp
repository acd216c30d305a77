// Glyphs that must fill the whole 8 × 12 cell so that they join across cells without gaps: the
// box-drawing lines, the blocks and the shades. They are drawn here by rule instead of being taken
// from the source font, whose cell is of another height.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace orvex::fontbuild {

inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 12;
inline constexpr int kCellAscent = 10;

// One byte per row, top row first, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, kCellHeight>;

// The drawn glyph of a CP437 byte, or none for bytes whose glyph comes from the source font.
std::optional<Glyph> DrawnDosGlyph(std::uint8_t byte);

}  // namespace orvex::fontbuild
