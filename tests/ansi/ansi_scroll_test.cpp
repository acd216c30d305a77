// Scroll arithmetic: cells that fit, ranges, clamping, scroll-bar commands and keys.
#include <gtest/gtest.h>

#include "ansi/scroll.hpp"
#include "ansi/scroll_keys.hpp"

namespace orvex::ansi {
namespace {

// The NFO window: 653 × 423 client pixels, 8 × 12 cells.
ViewGeometry NfoView(std::size_t lines, std::size_t longest = 80) {
  return ViewGeometry{653, 423, 8, 12, longest, lines, false};
}

TEST(AnsiScrollMetrics, WholeCellsOnlyAndRangesFromTheText) {
  const ScrollMetrics m = UpdateMetrics(NfoView(100));
  EXPECT_EQ(m.VisibleCols, 81);
  EXPECT_EQ(m.VisibleRows, 35);  // 423 / 12: the bottom 3 pixels show background
  EXPECT_EQ(m.HorzMax, 19);      // 80 * 5 / 4 - 81
  EXPECT_EQ(m.VertMax, 65);
}

TEST(AnsiScrollMetrics, HorizontalRangeAllowsOneAndAQuarterTheLongestLine) {
  ViewGeometry g{79 * 8, 400, 8, 12, 80, 10, false};
  EXPECT_EQ(UpdateMetrics(g).HorzMax, 21);
}

TEST(AnsiScrollMetrics, TextThatFitsAndEmptyTextCannotScroll) {
  for (std::size_t lines : {0u, 1u, 35u}) {
    const ScrollMetrics m = UpdateMetrics(NfoView(lines, 10));
    EXPECT_EQ(m.VertMax, 0) << lines;
    EXPECT_EQ(m.HorzMax, 0) << lines;
    EXPECT_EQ(ScrollBarMax(m.VertMax), 1) << "a bar keeps the range 0 .. 1";
  }
  EXPECT_EQ(UpdateMetrics(NfoView(36)).VertMax, 1);
}

TEST(AnsiScrollMetrics, SingleBorderAddsOneToEachRange) {
  ViewGeometry g = NfoView(0, 0);
  g.SingleBorder = true;
  const ScrollMetrics m = UpdateMetrics(g);
  EXPECT_EQ(m.VertMax, 1);
  EXPECT_EQ(m.HorzMax, 1);
}

TEST(AnsiScrollMetrics, CellsOfNoSizeFitNothingInsteadOfDividingByZero) {
  ViewGeometry g = NfoView(10);
  g.CharWidth = 0;
  g.LineHeight = 0;
  const ScrollMetrics m = UpdateMetrics(g);
  EXPECT_EQ(m.VisibleCols, 0);
  EXPECT_EQ(m.VisibleRows, 0);
  EXPECT_EQ(m.VertMax, 10);
}

TEST(AnsiScrollTo, ClampsEachAxis) {
  const ScrollMetrics m{81, 35, 19, 65};
  EXPECT_EQ(ScrollTo(-5, -1, m), (ScrollPosition{0, 0}));
  EXPECT_EQ(ScrollTo(100, 1000, m), (ScrollPosition{19, 65}));
  EXPECT_EQ(ScrollTo(7, 30, m), (ScrollPosition{7, 30}));
}

struct CommandCase {
  const char* name;
  int axis;
  int code;
  int thumb;
  ScrollPosition from;
  ScrollPosition to;
};

TEST(AnsiScrollCommand, MovesOneAxisByTheCommandTable) {
  const ScrollMetrics m{81, 35, 19, 65};
  const CommandCase cases[] = {
      {"line down", 1, kLineDown, 0, {3, 10}, {3, 11}},
      {"line down at the end changes nothing", 1, kLineDown, 0, {3, 65}, {3, 65}},
      {"line up at the start changes nothing", 1, kLineUp, 0, {3, 0}, {3, 0}},
      {"page down by the visible rows", 1, kPageDown, 0, {0, 10}, {0, 45}},
      {"page down clamps", 1, kPageDown, 0, {0, 50}, {0, 65}},
      {"page up clamps", 1, kPageUp, 0, {0, 10}, {0, 0}},
      {"thumb position", 1, kThumbPosition, 40, {2, 10}, {2, 40}},
      {"thumb track clamps", 1, kThumbTrack, 500, {2, 10}, {2, 65}},
      {"negative thumb clamps", 1, kThumbTrack, -3, {2, 10}, {2, 0}},
      {"top keeps the column", 1, kTop, 0, {5, 30}, {5, 0}},
      {"bottom", 1, kBottom, 0, {5, 30}, {5, 65}},
      {"end of scrolling", 1, kEndScroll, 0, {5, 30}, {5, 30}},
      {"unknown code", 1, 42, 0, {5, 30}, {5, 30}},
      {"column right", 0, kLineDown, 0, {5, 30}, {6, 30}},
      {"page left by the visible columns", 0, kPageUp, 0, {15, 30}, {0, 30}},
      {"first column keeps the line", 0, kTop, 0, {15, 30}, {0, 30}},
      {"last column", 0, kBottom, 0, {1, 30}, {19, 30}},
      {"unknown axis", 2, kLineDown, 0, {5, 30}, {5, 30}},
  };
  for (const CommandCase& c : cases)
    EXPECT_EQ(ScrollCommand(c.axis, c.code, c.thumb, c.from, m), c.to) << c.name;
}

TEST(AnsiVisibleLines, OnlyTheRowsThatFitAreRead) {
  const ScrollMetrics m{81, 35, 0, 99965};
  EXPECT_EQ(VisibleLineRange({0, 99965}, m, 100000).Count, 35u);
  EXPECT_EQ(VisibleLineRange({0, 99965}, m, 100000).First, 99965u);
  EXPECT_EQ(VisibleLineRange({0, 0}, m, 9).Count, 9u);
  EXPECT_EQ(VisibleLineRange({0, 0}, m, 0).Count, 0u);
}

struct KeyCase {
  const char* name;
  Key key;
  bool ctrl_only;
  bool bound;
  int axis;
  int code;
};

TEST(AnsiScrollKeys, KeysAndTheCtrlColumn) {
  const KeyCase cases[] = {
      {"left", Key::Left, false, true, kHorizontal, kLineUp},
      {"ctrl+left pages left", Key::Left, true, true, kHorizontal, kPageUp},
      {"ctrl+right pages right", Key::Right, true, true, kHorizontal, kPageDown},
      {"home: first line", Key::Home, false, true, kVertical, kTop},
      {"ctrl+home: first column", Key::Home, true, true, kHorizontal, kTop},
      {"ctrl+end: last column", Key::End, true, true, kHorizontal, kBottom},
      {"end: last line", Key::End, false, true, kVertical, kBottom},
      {"space pages down", Key::Space, false, true, kVertical, kPageDown},
      {"page up", Key::PageUp, false, true, kVertical, kPageUp},
      {"F2 pages up", Key::F2, false, true, kVertical, kPageUp},
      {"F3 first line", Key::F3, false, true, kVertical, kTop},
      {"F4 last line", Key::F4, false, true, kVertical, kBottom},
      {"ctrl+up does nothing", Key::Up, true, false, 0, 0},
      {"F1 is not a scroll key", Key::F1, false, false, 0, 0},
  };
  for (const KeyCase& c : cases) {
    const auto found = FindScrollKey(static_cast<std::uint16_t>(c.key), c.ctrl_only);
    ASSERT_EQ(found.has_value(), c.bound) << c.name;
    if (!found) continue;
    EXPECT_EQ(found->axis, c.axis) << c.name;
    EXPECT_EQ(found->code, c.code) << c.name;
  }
  EXPECT_FALSE(FindScrollKey('A', false).has_value());
}

// Shift + Left is not "Ctrl only", so it finds the plain Left row: one column, not one page.
TEST(AnsiScrollKeys, CtrlLeftMovesAPageShiftLeftOneColumn) {
  const ScrollMetrics m{81, 35, 150, 0};
  const ScrollPosition at{100, 0};
  const auto ctrl_left = *FindScrollKey(static_cast<std::uint16_t>(Key::Left), true);
  const auto shift_left = *FindScrollKey(static_cast<std::uint16_t>(Key::Left), false);
  EXPECT_EQ(ScrollCommand(ctrl_left.axis, ctrl_left.code, 0, at, m).HorzPos, 19);
  EXPECT_EQ(ScrollCommand(shift_left.axis, shift_left.code, 0, at, m).HorzPos, 99);
}

}  // namespace
}  // namespace orvex::ansi
