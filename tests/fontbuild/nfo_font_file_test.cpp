// The built NFO font file: the module and header fields Windows reads, and the glyphs that NFO
// art depends on.
#include <gtest/gtest.h>

#include <bitset>
#include <fstream>
#include <iterator>
#include <set>

#include "fon_parser.hpp"

namespace orvex::fontbuild::test {
namespace {

using Glyph = std::vector<std::uint8_t>;

class NfoFontFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(ORVEX_NFO_FONT_FILE, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " << ORVEX_NFO_FONT_FILE;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    file_ = ParseFon(bytes);
  }

  static const Glyph& glyph(int code) {
    return file_.font.rows.at(static_cast<std::size_t>(code - file_.font.first_char));
  }
  static int ink(const Glyph& g) {
    int n = 0;
    for (std::uint8_t row : g) n += static_cast<int>(std::bitset<8>(row).count());
    return n;
  }
  // A column's pixels, top row in the highest of 12 bits.
  static std::uint16_t ColumnBits(const Glyph& g, int x) {
    std::uint16_t bits = 0;
    for (std::size_t y = 0; y < g.size(); ++y) bits = static_cast<std::uint16_t>((bits << 1) | ((g[y] >> (7 - x)) & 1));
    return bits;
  }

  static inline FonFile file_;
};

TEST_F(NfoFontFile, ModuleIsAFontResourceFile) {
  EXPECT_EQ(file_.module_name, "ORVEX");
  EXPECT_EQ(file_.description.rfind("FONTRES ", 0), 0u) << file_.description;
  EXPECT_EQ(file_.font_dir_count, 1);
  EXPECT_EQ(file_.font_dir_face, "ORVEX Installer NFO Font");
  EXPECT_EQ(file_.font_resources, 1);
}

TEST_F(NfoFontFile, HeaderDescribesAFixedPitchOemFontOf8By12) {
  const FntFont& f = file_.font;
  EXPECT_EQ(f.version, 0x200);
  EXPECT_EQ(f.face, "ORVEX Installer NFO Font");
  EXPECT_EQ(f.type & 1, 0) << "raster, not vector";
  EXPECT_EQ(f.points, 9);
  EXPECT_EQ(f.vert_res, 96);
  EXPECT_EQ(f.horiz_res, 96);
  EXPECT_EQ(f.pix_height, 12);
  EXPECT_EQ(f.ascent, 10);
  EXPECT_EQ(f.internal_leading, 0);
  EXPECT_EQ(f.external_leading, 0);
  EXPECT_EQ(f.pix_width, 8) << "nonzero: fixed pitch";
  EXPECT_EQ(f.avg_width, 8);
  EXPECT_EQ(f.max_width, 8);
  EXPECT_EQ(f.pitch_and_family & 1, 0) << "bit 0 set would mean variable pitch";
  EXPECT_EQ(f.pitch_and_family & 0xf0, 0x30) << "family modern";
  EXPECT_EQ(f.weight, 400);
  EXPECT_EQ(f.italic + f.underline + f.strike_out, 0);
  EXPECT_EQ(f.char_set, 255);
  EXPECT_EQ(f.first_char, 1);
  EXPECT_EQ(f.last_char, 254);
  EXPECT_EQ(f.first_char + f.default_char, 32);
  EXPECT_EQ(f.first_char + f.break_char, 32);
  EXPECT_LE(f.copyright.size(), 60u);
  ASSERT_EQ(f.widths.size(), 254u);
  for (std::size_t i = 0; i < f.widths.size(); ++i) EXPECT_EQ(f.widths[i], 8) << "character " << i + 1;
}

TEST_F(NfoFontFile, TextGlyphsAreDrawnAndDistinct) {
  EXPECT_EQ(ink(glyph(' ')), 0);
  for (int c : {int{'A'}, int{'g'}, int{'0'}, int{'~'}, 0x01, 0x0E, 0x7F, 0x8E, 0x9B, 0xE1, 0xFE})
    EXPECT_GT(ink(glyph(c)), 0) << "character " << c;
  EXPECT_NE(glyph('A'), glyph('B'));
  EXPECT_NE(glyph('O'), glyph('0'));
  // Descenders fit below the baseline, inside the cell.
  const Glyph& g = glyph('g');
  EXPECT_NE(g[10] | g[11], 0) << "g has a descender";
  int letters_with_ink = 0;
  for (int c = 0x21; c <= 0x7E; ++c) letters_with_ink += ink(glyph(c)) > 0;
  EXPECT_EQ(letters_with_ink, 0x7E - 0x21 + 1);
}

TEST_F(NfoFontFile, BlocksFillTheirPartOfTheCellExactly) {
  for (std::uint8_t row : glyph(0xDB)) EXPECT_EQ(row, 0xFF) << "full block";
  for (int y = 0; y < 12; ++y) {
    const auto i = static_cast<std::size_t>(y);
    EXPECT_EQ(glyph(0xDF)[i], y < 6 ? 0xFF : 0x00) << "upper half, row " << y;
    EXPECT_EQ(glyph(0xDC)[i], y < 6 ? 0x00 : 0xFF) << "lower half, row " << y;
    EXPECT_EQ(glyph(0xDD)[i], 0xF0) << "left half, row " << y;
    EXPECT_EQ(glyph(0xDE)[i], 0x0F) << "right half, row " << y;
  }
}

// Light, medium and dark shade: different, darker in that order, and tiling without seams (each
// repeats after two rows, which divides the cell height, and after four columns).
TEST_F(NfoFontFile, ShadesDifferAndTile) {
  const Glyph& light = glyph(0xB0);
  const Glyph& medium = glyph(0xB1);
  const Glyph& dark = glyph(0xB2);
  EXPECT_LT(ink(light), ink(medium));
  EXPECT_LT(ink(medium), ink(dark));
  EXPECT_LT(ink(dark), 96);
  for (const Glyph* shade : {&light, &medium, &dark}) {
    for (std::size_t y = 0; y < 12; ++y) {
      EXPECT_EQ((*shade)[y], (*shade)[(y + 2) % 12]);
      EXPECT_EQ((*shade)[y] >> 4, (*shade)[y] & 0x0F);
    }
  }
}

// Box-drawing lines reach the cell's edges exactly where the neighbouring cell's lines begin, so
// frames join without gaps: every arm's edge matches the straight line of its weight, and a side
// without an arm is empty.
TEST_F(NfoFontFile, BoxDrawingArmsJoinAcrossCells) {
  // Which box characters (0xB3 .. 0xDA) have an arm on each side, from the code page's chart.
  const std::set<int> up_single{0xB3, 0xB4, 0xB5, 0xBE, 0xC0, 0xC1, 0xC3, 0xC5, 0xC6, 0xCF, 0xD4, 0xD8, 0xD9};
  const std::set<int> up_double{0xB6, 0xB9, 0xBA, 0xBC, 0xBD, 0xC7, 0xC8, 0xCA, 0xCC, 0xCE, 0xD0, 0xD3, 0xD7};
  const std::set<int> down_single{0xB3, 0xB4, 0xB5, 0xB8, 0xBF, 0xC2, 0xC3, 0xC5, 0xC6, 0xD1, 0xD5, 0xD8, 0xDA};
  const std::set<int> down_double{0xB6, 0xB7, 0xB9, 0xBA, 0xBB, 0xC7, 0xC9, 0xCB, 0xCC, 0xCE, 0xD2, 0xD6, 0xD7};
  const std::set<int> left_single{0xB4, 0xB6, 0xB7, 0xBD, 0xBF, 0xC1, 0xC2, 0xC4, 0xC5, 0xD0, 0xD2, 0xD7, 0xD9};
  const std::set<int> left_double{0xB5, 0xB8, 0xB9, 0xBB, 0xBC, 0xBE, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF, 0xD1, 0xD8};
  const std::set<int> right_single{0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC7, 0xD0, 0xD2, 0xD3, 0xD6, 0xD7, 0xDA};
  const std::set<int> right_double{0xC6, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD1, 0xD4, 0xD5, 0xD8};

  const Glyph& vertical = glyph(0xB3);
  const Glyph& vertical_double = glyph(0xBA);
  const Glyph& horizontal = glyph(0xC4);
  const Glyph& horizontal_double = glyph(0xCD);
  // The straight lines themselves: unbroken, one stroke or two.
  for (std::size_t y = 1; y < 12; ++y) {
    EXPECT_EQ(vertical[y], vertical[0]);
    EXPECT_EQ(vertical_double[y], vertical_double[0]);
  }
  EXPECT_EQ(ColumnBits(horizontal, 0), ColumnBits(horizontal, 7));
  EXPECT_EQ(std::bitset<12>(ColumnBits(horizontal, 0)).count(), 1u);
  EXPECT_EQ(std::bitset<12>(ColumnBits(horizontal_double, 0)).count(), 2u);
  EXPECT_NE(vertical[0], vertical_double[0]);

  const auto expected = [](int c, const std::set<int>& single, const std::set<int>& dbl, auto single_edge,
                           auto double_edge) {
    return single.count(c) ? single_edge : dbl.count(c) ? double_edge : decltype(single_edge){0};
  };
  for (int c = 0xB3; c <= 0xDA; ++c) {
    const Glyph& g = glyph(c);
    EXPECT_EQ(g[0], expected(c, up_single, up_double, vertical[0], vertical_double[0])) << std::hex << "top of " << c;
    EXPECT_EQ(g[11], expected(c, down_single, down_double, vertical[11], vertical_double[11])) << std::hex << "bottom of " << c;
    EXPECT_EQ(ColumnBits(g, 0), expected(c, left_single, left_double, ColumnBits(horizontal, 0), ColumnBits(horizontal_double, 0)))
        << std::hex << "left of " << c;
    EXPECT_EQ(ColumnBits(g, 7), expected(c, right_single, right_double, ColumnBits(horizontal, 7), ColumnBits(horizontal_double, 7)))
        << std::hex << "right of " << c;
  }
}

}  // namespace
}  // namespace orvex::fontbuild::test
