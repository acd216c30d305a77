// What each kind of escape sequence removes from a line, judged by the text left to draw.
#include <gtest/gtest.h>

#include <string>

#include "ansi_test_support.hpp"

namespace orvex::ansi {
namespace {

using test::VisibleText;

struct RemovalCase {
  const char* name;
  std::string line;
  std::string shown;
};

// "\x1b" is ESC; "\x0e" (shift-out) ends a music string.
const RemovalCase kRemovalCases[] = {
    {"cursor forward removes the sequence only", "two\x1b[5Cwords", "twowords"},
    {"cursor moves, position, erase line, save and restore", "a\x1b[2Ab\x1b[10;20Hc\x1b[Kd\x1b[se\x1b[uf", "abcdef"},
    {"lower-case final characters", "a\x1b[3cb\x1b[1;1fc", "abc"},
    {"ESC and a character other than [", "\x1b" "xab", "ab"},
    {"lone ESC at the end of the line", "ab\x1b", "ab"},
    {"ESC[ at the end of the line", "ab\x1b[", "ab"},
    {"parameters without final character at the end", "ab\x1b[1;2", "ab"},
    {"unknown final takes one character per semicolon", "\x1b[1;2Xabc", "bc"},
    {"unknown final without parameters takes itself", "\x1b[Zabc", "abc"},
    {"erase display 2J takes the J only", "\x1b[2Jab", "ab"},
    {"erase display other than 2 takes one character per parameter", "\x1b[1;3Jabc", "bc"},
    {"set mode with ? takes the number and the final", "\x1b[?7hab", "ab"},
    {"set mode with = takes the number and the final", "\x1b[=25lab", "ab"},
    {"music string up to shift-out", "\x1b[MFT120L8CDE\x0e" "after", "after"},
    {"music string with a blank", "\x1b[M cde\x0e" "after", "after"},
    {"music string without shift-out keeps the rest", "\x1b[mFoo", "oo"},
    {"colour command followed by a blank is taken as music", "\x1b[m ok", "ok"},
    {"22 parameters: 21 read, the rest is an unknown sequence",
     "\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1mabcdefghijklmnopqrstuvwxyz", "stuvwxyz"},
    {"control characters stay text, tabs unexpanded", "a\tb\x07\x0c\x0e" "c", "a\tb\x07\x0c\x0e" "c"},
    {"block characters stay bytes", "\xdb\xdb\x1b[31m\xb0\xb1\xb2", "\xdb\xdb\xb0\xb1\xb2"},
};

TEST(AnsiEscapeRemoval, LeavesTheExpectedText) {
  for (const RemovalCase& c : kRemovalCases) {
    AnsiReader reader;
    EXPECT_EQ(VisibleText(reader, c.line), c.shown) << c.name;
  }
}

// The colour command swallowed as a music string must not reset anything.
TEST(AnsiEscapeRemoval, MusicStringIsNotAppliedAsColourCommand) {
  AnsiReader reader;
  reader.ReadRuns("\x1b[1;44m", test::kView);
  reader.ReadRuns("\x1b[mFoo", test::kView);
  EXPECT_TRUE(reader.Bright());
  EXPECT_EQ(reader.BackColor(), (Colour{0, 0, 128}));
}

TEST(AnsiEscapeRemoval, RunsAreSplitAtSequencesWithCellPositions) {
  AnsiReader reader;
  const auto runs = reader.ReadRuns("ab\x1b[31mcd\x1b[5Cef\x1b[0m", test::kView);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].Text, "ab");
  EXPECT_EQ(runs[0].Column, 0);
  EXPECT_EQ(runs[1].Text, "cd");
  EXPECT_EQ(runs[1].Column, 2);
  EXPECT_EQ(runs[2].Text, "ef");
  EXPECT_EQ(runs[2].Column, 4);
}

TEST(AnsiEscapeRemoval, EmptyLineAndSequenceOnlyLineDrawNothing) {
  AnsiReader reader;
  EXPECT_TRUE(reader.ReadRuns("", test::kView).empty());
  EXPECT_TRUE(reader.ReadRuns("\x1b[31m\x1b[2J", test::kView).empty());
}

}  // namespace
}  // namespace orvex::ansi
