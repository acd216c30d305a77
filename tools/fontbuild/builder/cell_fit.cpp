#include "cell_fit.hpp"

#include <algorithm>
#include <cstddef>

namespace orvex::fontbuild {
namespace {

// Removes one row from rows[first .. last] (inclusive), where `outer` is the end away from the
// baseline and `step` moves from it toward the baseline.
void RemoveOneRow(CellRows& rows, std::ptrdiff_t outer, std::ptrdiff_t inner, std::ptrdiff_t step) {
  for (std::ptrdiff_t y = outer;; y += step) {
    if (rows[static_cast<std::size_t>(y)] == 0) {
      rows.erase(rows.begin() + y);
      return;
    }
    if (y == inner) break;
  }
  rows[static_cast<std::size_t>(outer + step)] |= rows[static_cast<std::size_t>(outer)];
  rows.erase(rows.begin() + outer);
}

}  // namespace

Glyph FitToCell(const CellRows& source, int ascent, int descent) {
  CellRows rows = source;
  while (ascent > kCellAscent) {
    RemoveOneRow(rows, 0, ascent - 1, +1);
    --ascent;
  }
  constexpr int kCellDescent = kCellHeight - kCellAscent;
  while (descent > kCellDescent) {
    const auto last = static_cast<std::ptrdiff_t>(rows.size()) - 1;
    RemoveOneRow(rows, last, last - descent + 1, -1);
    --descent;
  }
  Glyph glyph{};
  // Place the baseline: the first fitted row lands `kCellAscent - ascent` rows down.
  const int top = kCellAscent - ascent;
  for (std::size_t y = 0; y < rows.size(); ++y) glyph[static_cast<std::size_t>(top) + y] = rows[y];
  return glyph;
}

}  // namespace orvex::fontbuild
