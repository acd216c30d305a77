#include "ansi/scroll.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace orvex::ansi {
namespace {

int cells(int pixels, int cell) { return (cell > 0 && pixels > 0) ? pixels / cell : 0; }

int clamp_to_int(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

int clamp_position(int position, int largest) { return std::max(0, std::min(position, largest)); }

}  // namespace

ScrollMetrics UpdateMetrics(const ViewGeometry& g) {
  ScrollMetrics m;
  m.VisibleCols = cells(g.ClientWidth, g.CharWidth);
  m.VisibleRows = cells(g.ClientHeight, g.LineHeight);
  const std::int64_t widest = static_cast<std::int64_t>(std::min<std::size_t>(g.MaxLineLength, INT_MAX));
  m.HorzMax = clamp_to_int(widest * 5 / 4 - m.VisibleCols);
  const std::int64_t lines = static_cast<std::int64_t>(std::min<std::size_t>(g.LineCount, INT_MAX));
  m.VertMax = clamp_to_int(lines - m.VisibleRows);
  if (g.SingleBorder) {
    m.HorzMax = clamp_to_int(std::int64_t{m.HorzMax} + 1);
    m.VertMax = clamp_to_int(std::int64_t{m.VertMax} + 1);
  }
  return m;
}

ScrollPosition ScrollTo(int column, int line, const ScrollMetrics& metrics) {
  return {clamp_position(column, metrics.HorzMax), clamp_position(line, metrics.VertMax)};
}

ScrollPosition ScrollCommand(int axis, int code, int thumb, ScrollPosition current,
                             const ScrollMetrics& metrics) {
  if (axis != kHorizontal && axis != kVertical) return current;
  const bool horizontal = axis == kHorizontal;
  const std::int64_t position = horizontal ? current.HorzPos : current.VertPos;
  const std::int64_t page = horizontal ? metrics.VisibleCols : metrics.VisibleRows;
  const std::int64_t largest = horizontal ? metrics.HorzMax : metrics.VertMax;
  std::int64_t target = position;
  switch (code) {
    case kLineUp: target = position - 1; break;
    case kLineDown: target = position + 1; break;
    case kPageUp: target = position - page; break;
    case kPageDown: target = position + page; break;
    case kThumbPosition:
    case kThumbTrack: target = thumb; break;
    case kTop: target = 0; break;
    case kBottom: target = largest; break;
    default: break;  // end of scrolling and unknown codes
  }
  const int moved = static_cast<int>(std::clamp<std::int64_t>(target, 0, largest));
  ScrollPosition next = current;
  (horizontal ? next.HorzPos : next.VertPos) = moved;
  return ScrollTo(next.HorzPos, next.VertPos, metrics);
}

VisibleLines VisibleLineRange(ScrollPosition position, const ScrollMetrics& metrics,
                              std::size_t line_count) {
  const std::size_t first = static_cast<std::size_t>(std::max(0, position.VertPos));
  if (first >= line_count) return {first, 0};
  const std::size_t rows = static_cast<std::size_t>(std::max(0, metrics.VisibleRows));
  return {first, std::min(rows, line_count - first)};
}

}  // namespace orvex::ansi
