#include "dos_glyphs.hpp"

#include <algorithm>

namespace orvex::fontbuild {
namespace {

// Line geometry, in the manner of the PC's text-mode fonts: vertical strokes two pixels wide,
// horizontal strokes one pixel high; a double line is two strokes with a gap exactly as wide as a
// single stroke, so single lines meet double ones in the middle.
constexpr int kSingleCol = 3;       // single vertical stroke: columns 3 and 4
constexpr int kDoubleLeftCol = 1;   // double vertical strokes: columns 1-2 and 5-6
constexpr int kDoubleRightCol = 5;
constexpr int kSingleRow = 6;       // single horizontal stroke
constexpr int kDoubleTopRow = 5;    // double horizontal strokes: rows 5 and 7
constexpr int kDoubleBottomRow = 7;

class Canvas {
 public:
  void fill(int x0, int x1, int y0, int y1) {
    for (int y = std::max(0, y0); y <= std::min(kCellHeight - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(kCellWidth - 1, x1); ++x)
        glyph_[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
  }
  const Glyph& glyph() const { return glyph_; }

 private:
  Glyph glyph_{};
};

// The four arms of a box-drawing character: 0 none, 1 single, 2 double.
struct Arms {
  int up, down, left, right;
};

// Box-drawing characters 0xB3 to 0xDA, as up, down, left and right arms.
constexpr const char* kBoxArms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200",  // B3 │┤╡╢╖╕╣║
    "0220", "2020", "2010", "1020", "0110", "1001", "1011", "0111",  // BB ╗╝╜╛┐└┴┬
    "1101", "0011", "1111", "1102", "2201", "2002", "0202", "2022",  // C3 ├─┼╞╟╚╔╩
    "0222", "2202", "0022", "2222", "1022", "2011", "0122", "0211",  // CB ╦╠═╬╧╨╤╥
    "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D3 ╙╘╒╓╫╪┘┌
};

// Where a stroke of an arm ends in the middle of the cell: at the centre, or at the near or the
// far one of the two lines of a crossing double arm.
enum Reach { kCentre, kNear, kFar };

// One arm along an axis. `own` is the arm's weight, `opposite` the weight of the arm continuing
// it on the other side, `side_a`/`side_b` the weights of the two crossing arms (for a vertical arm
// left and right, for a horizontal one up and down). For a double arm, each of its two strokes
// looks at the crossing arm on its own side.
Reach ReachOfStroke(int own, int opposite, int side_a, int side_b, int stroke_side) {
  const int crossing = std::max(side_a, side_b);
  if (own == 1) {
    if (opposite > 0 || crossing < 2) return kCentre;
    return (side_a == 2 && side_b == 2) ? kNear : kFar;
  }
  if (opposite == 2) return stroke_side == 2 ? kNear : kCentre;
  if (crossing < 2) return kCentre;
  return stroke_side == 2 ? kNear : kFar;
}

// Vertical arm: `from_top` for the up arm. Positions are rows on the cell's vertical axis.
void DrawVerticalArm(Canvas& c, const Arms& a, bool from_top) {
  const int own = from_top ? a.up : a.down;
  if (own == 0) return;
  const int opposite = from_top ? a.down : a.up;
  const auto end_row = [&](Reach reach) {
    switch (reach) {
      case kCentre: return kSingleRow;
      case kNear: return from_top ? kDoubleTopRow : kDoubleBottomRow;
      case kFar: break;
    }
    return from_top ? kDoubleBottomRow : kDoubleTopRow;
  };
  const auto stroke = [&](int col, int side) {
    const int end = end_row(ReachOfStroke(own, opposite, a.left, a.right, side));
    if (from_top) c.fill(col, col + 1, 0, end);
    else c.fill(col, col + 1, end, kCellHeight - 1);
  };
  if (own == 1) {
    stroke(kSingleCol, 0);
  } else {
    stroke(kDoubleLeftCol, a.left);
    stroke(kDoubleRightCol, a.right);
  }
}

// Horizontal arm: `from_left` for the left arm.
void DrawHorizontalArm(Canvas& c, const Arms& a, bool from_left) {
  const int own = from_left ? a.left : a.right;
  if (own == 0) return;
  const int opposite = from_left ? a.right : a.left;
  // The column the stroke reaches: it covers the vertical stroke it meets.
  const auto end_col = [&](Reach reach) {
    switch (reach) {
      case kCentre: return from_left ? kSingleCol + 1 : kSingleCol;
      case kNear: return from_left ? kDoubleLeftCol + 1 : kDoubleRightCol;
      case kFar: break;
    }
    return from_left ? kDoubleRightCol + 1 : kDoubleLeftCol;
  };
  const auto stroke = [&](int row, int side) {
    const int end = end_col(ReachOfStroke(own, opposite, a.up, a.down, side));
    if (from_left) c.fill(0, end, row, row);
    else c.fill(end, kCellWidth - 1, row, row);
  };
  if (own == 1) {
    stroke(kSingleRow, 0);
  } else {
    stroke(kDoubleTopRow, a.up);
    stroke(kDoubleBottomRow, a.down);
  }
}

Glyph box_glyph(const char* arms_text) {
  const Arms a{arms_text[0] - '0', arms_text[1] - '0', arms_text[2] - '0', arms_text[3] - '0'};
  Canvas c;
  DrawVerticalArm(c, a, true);
  DrawVerticalArm(c, a, false);
  DrawHorizontalArm(c, a, true);
  DrawHorizontalArm(c, a, false);
  return c.glyph();
}

// Shades repeat every two rows and every four columns, so they tile across 8 × 12 cells without
// seams: light 25 %, medium 50 % (a checkerboard), dark 75 % (light inverted).
Glyph shade(std::uint8_t even_row, std::uint8_t odd_row) {
  Glyph g{};
  for (int y = 0; y < kCellHeight; ++y) g[static_cast<std::size_t>(y)] = (y % 2 == 0) ? even_row : odd_row;
  return g;
}

Glyph block(int x0, int x1, int y0, int y1) {
  Canvas c;
  c.fill(x0, x1, y0, y1);
  return c.glyph();
}

}  // namespace

std::optional<Glyph> DrawnDosGlyph(std::uint8_t byte) {
  constexpr int kHalfHeight = kCellHeight / 2;
  constexpr int kHalfWidth = kCellWidth / 2;
  switch (byte) {
    case 0xB0: return shade(0x88, 0x22);
    case 0xB1: return shade(0xAA, 0x55);
    case 0xB2: return shade(0x77, 0xDD);
    case 0xDB: return block(0, kCellWidth - 1, 0, kCellHeight - 1);             // full block
    case 0xDC: return block(0, kCellWidth - 1, kHalfHeight, kCellHeight - 1);   // lower half
    case 0xDD: return block(0, kHalfWidth - 1, 0, kCellHeight - 1);             // left half
    case 0xDE: return block(kHalfWidth, kCellWidth - 1, 0, kCellHeight - 1);    // right half
    case 0xDF: return block(0, kCellWidth - 1, 0, kHalfHeight - 1);             // upper half
    default: break;
  }
  if (byte >= 0xB3 && byte <= 0xDA) return box_glyph(kBoxArms[byte - 0xB3]);
  return std::nullopt;
}

}  // namespace orvex::fontbuild
