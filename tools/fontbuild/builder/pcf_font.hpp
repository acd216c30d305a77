// Reads the glyphs of an X11 bitmap font in the Portable Compiled Format (PCF), the format the
// Debian font packages ship.
//
// Format notes: a table of contents lists typed tables; each table begins with its own format
// word (little-endian) that gives the byte order of the rest of the table, the bit order of the
// bitmaps and the padding of each bitmap row. Glyphs are looked up by encoding (here Unicode,
// for an ISO10646-1 font) through the encodings table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvex::fontbuild {

// A glyph placed in the font's character cell: one byte per row, top row first, bit 7 the leftmost
// pixel. Cells up to 8 pixels wide.
using CellRows = std::vector<std::uint8_t>;

// "U+2588" for messages.
std::string CodePointName(std::uint32_t code_point);

class PcfFont {
 public:
  // Parses the font; throws std::runtime_error on a damaged or unsupported file.
  explicit PcfFont(std::span<const std::uint8_t> bytes);

  int ascent() const { return ascent_; }    // cell rows above the baseline
  int descent() const { return descent_; }  // cell rows below it

  // The glyph of a code point in a cell of ascent() + descent() rows, or none if the font has
  // no glyph for it. Throws if the glyph has ink outside an 8-pixel-wide cell.
  std::optional<CellRows> glyph(std::uint32_t code_point) const;

 private:
  struct Metrics {
    int left, right, ascent, descent;
  };
  struct Table {
    std::uint32_t format, size, offset;
  };

  const Table& table(std::uint32_t type) const;
  void ReadAccelerators();
  void ReadMetrics();
  void ReadBitmaps();
  void ReadEncodings();

  std::span<const std::uint8_t> bytes_;
  std::map<std::uint32_t, Table> tables_;
  int ascent_ = 0;
  int descent_ = 0;
  std::vector<Metrics> metrics_;
  std::vector<std::uint32_t> bitmap_offsets_;
  std::span<const std::uint8_t> bitmap_data_;
  std::uint32_t bitmap_format_ = 0;
  int min_byte2_ = 0, max_byte2_ = 0, min_byte1_ = 0, max_byte1_ = 0;
  std::vector<std::uint16_t> glyph_index_;
};

}  // namespace orvex::fontbuild
