// Paths in a double-byte ANSI code page (932, Japanese), where a trail byte may be 0x5C or an
// ASCII letter. Shift JIS: "\x83\x5C" katakana so, "\x83\x41" a, "\x83\x61" di,
// "\x83\x51\x81\x5B\x83\x80" geemu, "\x83\x5C\x83\x74\x83\x67" sofuto.
#include <gtest/gtest.h>

#include "uninstall/ansi_code_page.hpp"
#include "uninstall/windows_path.hpp"

namespace orvex::uninstall {
namespace {

const AnsiCodePage kJapanese = AnsiCodePage::Japanese932();

WinPath Japanese(const char* text) {
  const ParsedPath parsed = ParseAbsolutePath(text, kJapanese);
  EXPECT_TRUE(parsed.ok()) << text;
  return parsed.path;
}

TEST(DoubleBytePath, TrailBytesSplitNothing) {
  const struct {
    const char* text;
    PathProblem problem;
    const char* normal;
  } cases[] = {
      {"C:\\Games\\\x83\x5CX\\f", PathProblem::None, "C:\\Games\\\x83\x5CX\\f"},
      {"C:\\Games\\\x83\x5C\\a.txt", PathProblem::None, "C:\\Games\\\x83\x5C\\a.txt"},
      {"C:\\Games\\\x83\x5C", PathProblem::None, "C:\\Games\\\x83\x5C"},
      {"C:\\\x83\x5C\x83\x74\x83\x67/.\\..\\x.txt", PathProblem::None, "C:\\x.txt"},
      {"C:\\Games\\\x83\x7C.txt", PathProblem::None, "C:\\Games\\\x83\x7C.txt"},  // trail "|" is no pipe
      {"C:\\Games\\\xB1\x7C.txt", PathProblem::BadName, ""},  // half-width kana is one byte: a real pipe
      {"C:\\Games\\\x83", PathProblem::BadName, ""},          // a lead byte at the very end
      {"C:\\Games\\a\x83", PathProblem::BadName, ""},
      {"C:\\Games\\\x83\x5C\x83", PathProblem::BadName, ""},
  };
  for (const auto& c : cases) {
    const ParsedPath parsed = ParseAbsolutePath(c.text, kJapanese);
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
    if (parsed.ok()) {
      EXPECT_EQ(parsed.path.Text(), c.normal) << c.text;
    }
  }
  // The parts are whole names: the trail 0x5C stays inside its name.
  EXPECT_EQ(Japanese("C:\\Games\\\x83\x5CX\\f").parts,
            (std::vector<std::string>{"Games", "\x83\x5CX", "f"}));
}

TEST(DoubleBytePath, InsideComparesByCharacter) {
  const struct {
    const char* path;
    const char* folder;
    bool inside;
  } cases[] = {
      {"C:\\Games\\\x83\x5CX\\f", "C:\\Games\\\x83\x5C", false},  // so-X is not inside so
      {"C:\\Games\\\x83\x5C\\f", "C:\\Games\\\x83\x5C", true},
      {"C:\\\x83\x51\x81\x5B\x83\x80\\\x83\x5C\x83\x74\x83\x67\\data\\a.txt",
       "c:\\\x83\x51\x81\x5B\x83\x80\\\x83\x5C\x83\x74\x83\x67", true},
      {"C:\\Games\\\x83\x41\\a.txt", "C:\\Games\\\x83\x61", false},  // trail letters keep their case
      {"C:\\Games\\\x83\x41\\a.txt", "C:\\Games\\\x83\x41", true},
      {"C:\\GAMES\\\x83\x5C" "ABC\\a.txt", "C:\\games\\\x83\x5C" "abc", true},  // ASCII after it folds
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsInside(Japanese(c.path), Japanese(c.folder), kJapanese), c.inside)
        << c.path << " in " << c.folder;
  }
  EXPECT_FALSE(SamePath(Japanese("C:\\\x83\x41"), Japanese("C:\\\x83\x61"), kJapanese));
  EXPECT_TRUE(SamePath(Japanese("C:\\\x83\x41z"), Japanese("c:\\\x83\x41Z"), kJapanese));
}

TEST(DoubleBytePath, TheSingleByteDefaultReadsEveryByteAsACharacter) {
  const AnsiCodePage single = AnsiCodePage::SingleByte();
  // In Windows-1252 0x83 is a letter of its own, so here the same bytes are another path.
  const ParsedPath parsed = ParseAbsolutePath("C:\\Games\\\x83\x5CX\\f", single);
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.path.parts, (std::vector<std::string>{"Games", "\x83", "X", "f"}));
  EXPECT_TRUE(ParseAbsolutePath("C:\\Games\\\x83", single).ok());
  EXPECT_TRUE(SamePath(ParseAbsolutePath("C:\\\x83\x41", single).path,
                       ParseAbsolutePath("C:\\\x83\x61", single).path, single));
}

TEST(DoubleBytePath, FinalPathsWalkByCharacterToo) {
  EXPECT_EQ(PlaceOfFinalPath("\\\\?\\C:\\\x83\x5C\\a", kJapanese)->parts,
            (std::vector<std::string>{"\x83\x5C", "a"}));
  const auto network = PlaceOfFinalPath("\\\\?\\UNC\\srv\\\x83\x5C\\Games", kJapanese);
  ASSERT_TRUE(network.has_value());
  EXPECT_EQ(network->drive, "\\\\srv\\\x83\x5C");
  EXPECT_EQ(network->parts, (std::vector<std::string>{"Games"}));
}

}  // namespace
}  // namespace orvex::uninstall
