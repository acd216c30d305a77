// Scroll arithmetic of the NFO view: cells that fit, scroll ranges, clamped positions and the
// scroll-bar commands. Positions and ranges count columns and lines; sizes are pixels.
#pragma once

#include <cstddef>

namespace orvex::ansi {

// How many whole cells fit and how far the view can scroll.
struct ScrollMetrics {
  int VisibleCols = 0;
  int VisibleRows = 0;
  int HorzMax = 0;
  int VertMax = 0;
};

struct ViewGeometry {
  int ClientWidth = 0;
  int ClientHeight = 0;
  int CharWidth = 0;    // the font's average character width
  int LineHeight = 0;   // the font's height plus its external leading
  std::size_t MaxLineLength = 0;
  std::size_t LineCount = 0;
  bool SingleBorder = false;  // a one-pixel frame: one more column and line of range
};

// The range computation of UpdateMetrics. Only whole cells count; a partly visible row at the
// bottom shows background. The horizontal range allows for 1.25 times the longest raw line,
// escape sequences included, because those take no cells when drawn. A cell size of 0 or less
// (a font without metrics) counts as no whole cell fitting.
ScrollMetrics UpdateMetrics(const ViewGeometry& geometry);

struct ScrollPosition {
  int HorzPos = 0;  // first visible column
  int VertPos = 0;  // index of the first visible line

  friend constexpr bool operator==(ScrollPosition, ScrollPosition) = default;
};

// The position ScrollTo(column, line) settles on: each clamped to 0 .. its largest position.
ScrollPosition ScrollTo(int column, int line, const ScrollMetrics& metrics);

// The platform's scroll-bar notification codes; on the horizontal axis up means left.
enum ScrollCode : int {
  kLineUp = 0,
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbPosition = 4,
  kThumbTrack = 5,
  kTop = 6,
  kBottom = 7,
  kEndScroll = 8,
};

enum ScrollAxis : int { kHorizontal = 0, kVertical = 1 };

// The position ScrollCommand(axis, code, thumb) moves to, already clamped. A page is the visible
// columns or rows; codes without a command and axes other than 0 and 1 keep the position.
ScrollPosition ScrollCommand(int axis, int code, int thumb, ScrollPosition current,
                             const ScrollMetrics& metrics);

// A scroll bar's range is never smaller than 0 .. 1, so it stays shown and usable even when
// there is nothing to scroll.
inline int ScrollBarMax(int largest_position) { return largest_position > 1 ? largest_position : 1; }

// The lines a painting draws: from VertPos, at most VisibleRows, and never past the text.
// Painting reads only these, so its cost follows the window's size, not the text's length.
struct VisibleLines {
  std::size_t First = 0;
  std::size_t Count = 0;
};
VisibleLines VisibleLineRange(ScrollPosition position, const ScrollMetrics& metrics,
                              std::size_t line_count);

}  // namespace orvex::ansi
