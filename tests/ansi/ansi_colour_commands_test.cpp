// Colour commands: which colour each run of text gets, and the state that carries from one line
// to the next in drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ansi_test_support.hpp"

namespace orvex::ansi {
namespace {

using test::kView;

constexpr Colour kWhite = kView.FontColor;
constexpr Colour kNormalRed{128, 0, 0};
constexpr Colour kBrightRed{255, 0, 0};
constexpr Colour kBrightGreen{0, 255, 0};
constexpr Colour kNavy{0, 0, 128};
constexpr Colour kTeal{0, 128, 128};

// The colour of the run that holds `word`, which must occur in the line's text exactly once.
Colour ColourOf(const std::vector<AnsiRun>& runs, std::string_view word) {
  for (const AnsiRun& run : runs) {
    if (run.Text.find(word) != std::string_view::npos) return run.ForeColor;
  }
  ADD_FAILURE() << "no run holds " << word;
  return {};
}

struct ColourCase {
  const char* name;
  std::vector<std::string> lines;  // drawn in this order by one reader
  std::string word;                // looked up in the last line
  Colour expected;
};

const ColourCase kColourCases[] = {
    {"bright before the colour gives the bright colour", {"\x1b[1;31mword"}, "word", kBrightRed},
    {"bright after the colour leaves it normal", {"\x1b[31;1mword"}, "word", kNormalRed},
    {"bright after the colour acts on the next colour", {"\x1b[31;1mred\x1b[32mword"}, "word", kBrightGreen},
    {"the run before a command keeps the old colour", {"\x1b[31mword\x1b[32mgreen"}, "word", kNormalRed},
    {"reset returns to the font colour", {"\x1b[1;31mred\x1b[0mword"}, "word", kWhite},
    {"empty command resets like 0", {"\x1b[1;31mred\x1b[mword"}, "word", kWhite},
    {"reverse after a background gives the background as text colour", {"\x1b[33m\x1b[44m\x1b[7mword"}, "word", kNavy},
    {"reverse within one command", {"\x1b[44;7mword"}, "word", kNavy},
    {"parameter kept as one byte: 287 acts as 31", {"\x1b[287mword"}, "word", kNormalRed},
    {"only five digits count: 000031 acts as 3", {"\x1b[000031mword"}, "word", kWhite},
    {"255 in a later slot stops the command", {"\x1b[1;255;32mword"}, "word", kWhite},
    {"255 in the first slot does not stop it", {"\x1b[255;31mword"}, "word", kNormalRed},
    {"attributes 2 to 6 and 8 change nothing", {"\x1b[2;3;4;5;6;8mword"}, "word", kWhite},
    {"upper-case M is a colour command too", {"\x1b[31Mword"}, "word", kNormalRed},
    {"a quoted line starts in teal", {">word"}, ">word", kTeal},
    {"a colon line starts in teal", {":word"}, ":word", kTeal},
    {"a colour command ends the teal", {":a\x1b[31mword"}, "word", kNormalRed},
    {"the line after a quoted line is in the font colour", {">quoted", "word"}, "word", kWhite},
    {"the text colour does not carry to the next line", {"\x1b[31mred", "word"}, "word", kWhite},
    {"bright carries to the next line", {"\x1b[1m", "\x1b[34mword"}, "word", Colour{0, 0, 255}},
    {"background carries to the next line", {"\x1b[44m", "\x1b[7mword"}, "word", kNavy},
    {"a reset on an earlier line ends bright", {"\x1b[1m", "\x1b[0m", "\x1b[34mword"}, "word", kNavy},
};

TEST(AnsiColourCommands, RunColours) {
  for (const ColourCase& c : kColourCases) {
    AnsiReader reader;
    std::vector<AnsiRun> runs;
    for (const std::string& line : c.lines) runs = reader.ReadRuns(line, kView);
    EXPECT_EQ(ColourOf(runs, c.word), c.expected) << c.name;
  }
}

TEST(AnsiColourCommands, ResetSetsAllThreeToTheViewDefaults) {
  const ViewColours view{Colour{1, 2, 3}, Colour{4, 5, 6}};
  AnsiReader reader;
  reader.ReadRuns("\x1b[1;31;42m", view);
  ASSERT_TRUE(reader.Bright());
  reader.ReadRuns("x\x1b[0m", view);
  EXPECT_FALSE(reader.Bright());
  EXPECT_EQ(reader.ForeColor(), view.FontColor);
  EXPECT_EQ(reader.BackColor(), view.Color);
}

// Whether a line shows bright colours depends on the lines drawn before it: the same line is
// bright after a line that turned bright on, normal on a fresh reader.
TEST(AnsiColourCommands, BrightDependsOnDrawingOrder) {
  const std::string earlier = "\x1b[1mtitle";
  const std::string later = "\x1b[31mword";

  AnsiReader top_down;
  top_down.ReadRuns(earlier, kView);
  EXPECT_EQ(top_down.ReadRuns(later, kView)[0].ForeColor, kBrightRed);

  AnsiReader later_alone;
  EXPECT_EQ(later_alone.ReadRuns(later, kView)[0].ForeColor, kNormalRed);
}

TEST(AnsiColourCommands, NewReaderStartsWithBlackBackgroundAndBrightOff) {
  AnsiReader reader;
  EXPECT_FALSE(reader.Bright());
  EXPECT_EQ(reader.BackColor(), (Colour{0, 0, 0}));
  // Reverse on a new reader swaps in the black background.
  EXPECT_EQ(reader.ReadRuns("\x1b[7mword", kView)[0].ForeColor, (Colour{0, 0, 0}));
  EXPECT_EQ(reader.BackColor(), kWhite);
}

TEST(AnsiColourCommands, EveryColourCodeMapsToItsTableEntry) {
  for (int i = 0; i < 8; ++i) {
    AnsiReader reader;
    const std::string code = std::to_string(30 + i);
    EXPECT_EQ(reader.ReadRuns("\x1b[" + code + "mx", kView)[0].ForeColor, NormalColors[i]) << code;
    EXPECT_EQ(reader.ReadRuns("\x1b[1;" + code + "mx", kView)[0].ForeColor, BrightColors[i]) << code;
    reader.ReadRuns("\x1b[" + std::to_string(40 + i) + "m", kView);
    EXPECT_EQ(reader.BackColor(), NormalColors[i]) << 40 + i;
  }
  EXPECT_EQ(NormalColors[7], (Colour{192, 192, 192}));
  EXPECT_EQ(BrightColors[0], (Colour{128, 128, 128}));
}

}  // namespace
}  // namespace orvex::ansi
