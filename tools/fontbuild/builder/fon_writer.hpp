// Writes a Windows raster font file (.FON): a 16-bit resource module (NE format) holding a font
// directory and one raster font in the version 2.0 font format (FNT).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dos_glyphs.hpp"

namespace orvex::fontbuild {

// A fixed-pitch raster font with 8 × 12 cells.
struct RasterFont {
  std::string module_name;  // the NE module's name, up to 8 characters
  std::string face_name;
  std::string notice;       // the FNT copyright field, at most 60 bytes
  int points = 9;           // nominal size at 96 × 96 dots per inch
  int char_set = 255;       // OEM
  std::uint8_t first_char = 1;
  std::uint8_t last_char = 254;
  std::uint8_t default_char = 32;
  std::uint8_t break_char = 32;
  std::array<Glyph, 256> glyphs{};  // indexed by character code
};

// The complete .FON file. Throws std::invalid_argument for names or a notice that do not fit.
std::vector<std::uint8_t> BuildFonFile(const RasterFont& font);

}  // namespace orvex::fontbuild
