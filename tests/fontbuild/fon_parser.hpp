// A reader of Windows .FON files for the tests, written from the file format independently of
// the font builder: it finds the resources through the NE resource table and decodes a version 2.0
// raster font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex::fontbuild::test {

struct FntFont {
  int version = 0;
  std::uint32_t size = 0;
  std::string copyright;
  int type = 0, points = 0, vert_res = 0, horiz_res = 0, ascent = 0;
  int internal_leading = 0, external_leading = 0;
  int italic = 0, underline = 0, strike_out = 0, weight = 0, char_set = 0;
  int pix_width = 0, pix_height = 0, pitch_and_family = 0, avg_width = 0, max_width = 0;
  int first_char = 0, last_char = 0, default_char = 0, break_char = 0;
  std::string face;
  std::vector<int> widths;                       // per character, first to last
  std::vector<std::vector<std::uint8_t>> rows;   // per character: pix_height rows, bit 7 leftmost
};

struct FonFile {
  std::string module_name;
  std::string description;      // first entry of the non-resident name table
  int font_dir_count = -1;      // fonts listed in the FONTDIR resource
  std::string font_dir_face;    // face name of its first entry
  int font_resources = 0;       // RT_FONT resources
  FntFont font;                 // the first RT_FONT resource
};

// Throws std::runtime_error on anything malformed, with a message saying what.
FonFile ParseFon(const std::vector<std::uint8_t>& bytes);

}  // namespace orvex::fontbuild::test
