// Page markers: a marker line before every 44 lines, found again by their leading text.
#include <gtest/gtest.h>

#include <string>

#include "ansi/page_markers.hpp"

namespace orvex::ansi {
namespace {

TextLines NumberedLines(int count) {
  TextLines lines;
  for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(AnsiPageMarkers, MarkerText) {
  EXPECT_EQ(PageMarker(1), std::string(30, '-') + " Page 1" + std::string(36, '-'));
  EXPECT_EQ(PageMarker(12), std::string(30, '-') + " Page 12" + std::string(36, '-'));
}

TEST(AnsiPageMarkers, EightyEightLinesGetThreeMarkersTheLastEndingTheText) {
  TextLines lines = NumberedLines(88);
  EXPECT_EQ(InsertPageMarkers(lines), 3);
  ASSERT_EQ(lines.size(), 91u);
  EXPECT_EQ(lines[0], PageMarker(1));
  EXPECT_EQ(lines[1], "line 0");
  EXPECT_EQ(lines[44], "line 43");
  EXPECT_EQ(lines[45], PageMarker(2));
  EXPECT_EQ(lines[46], "line 44");
  EXPECT_EQ(lines[89], "line 87");
  EXPECT_EQ(lines[90], PageMarker(3));
}

struct CountCase {
  int lines;
  int markers;
};

TEST(AnsiPageMarkers, OneMarkerPerStartedPageAndOneMoreOnAFullPage) {
  for (const CountCase c : {CountCase{0, 1}, {1, 1}, {43, 1}, {44, 2}, {45, 2}, {100, 3}}) {
    TextLines lines = NumberedLines(c.lines);
    EXPECT_EQ(InsertPageMarkers(lines), c.markers) << c.lines;
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.lines + c.markers)) << c.lines;
    for (int page = 0; page < c.markers; ++page)
      EXPECT_EQ(lines[static_cast<std::size_t>(page) * 45], PageMarker(page + 1)) << c.lines;
  }
}

TEST(AnsiPageMarkers, RemovalRestoresTheText) {
  const TextLines original = NumberedLines(100);
  TextLines lines = original;
  InsertPageMarkers(lines);
  EXPECT_EQ(RemovePageMarkers(lines), 3);
  EXPECT_EQ(lines, original);
}

// Markers are recognised by their leading text anywhere in a line, so a document line that
// happens to contain it goes too.
TEST(AnsiPageMarkers, RemovalTakesEveryLineContainingTheLead) {
  TextLines lines = {"keep", "  ------------------------------ Page of the document", "also kept",
                     "------------------------------ Page", "-- Page 3"};
  EXPECT_EQ(RemovePageMarkers(lines), 1);
  EXPECT_EQ(lines, (TextLines{"keep", "also kept", "------------------------------ Page", "-- Page 3"}));
}

}  // namespace
}  // namespace orvex::ansi
