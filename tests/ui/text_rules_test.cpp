#include "ui/text_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ErrorReportFinalStop, AddedOnlyAfterCharactersThatSortAfterTheFullStop) {
  const struct { std::string text, shown; } cases[] = {
      {"Bad thing", "Bad thing."},
      {"Ends with dot.", "Ends with dot."},
      {"Ends with !", "Ends with !"},  // '!' 0x21 sorts before '.' 0x2E
      {"", ""},                        // nothing to end
      {"dash-", "dash-"},              // '-' 0x2D, just below '.'
      {"slash/", "slash/."},           // '/' 0x2F, just above '.'
      {"'ER'", "'ER'"},                // a closing quote sorts before '.'
      {"C:\\dir\\", "C:\\dir\\."},
      {"\xA9", "\xA9."},               // bytes above 0x7F compare unsigned
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, ui::WithFinalStop(c.text)) << c.text;
}

TEST(CaptionAccelerators, LoneAmpersandMarksTheLetterDoubleIsLiteral) {
  const struct { std::string caption; char letter; std::string shown; } cases[] = {
      {"&Next >", 'n', "Next >"},
      {"< &Back", 'b', "< Back"},
      {"E&xit Setup", 'x', "Exit Setup"},
      {"Fish && &Chips", 'c', "Fish & Chips"},
      {"Salt && Vinegar", 0, "Salt & Vinegar"},
      {"&&&A", 'a', "&A"},
      {"trailing&", 0, "trailing"},
      {"OK", 0, "OK"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.letter, ui::AcceleratorOf(c.caption)) << c.caption;
    EXPECT_EQ(c.shown, ui::WithoutAccelerators(c.caption)) << c.caption;
  }
}

TEST(LineBreaks, LoneCarriageReturnBreaksLikeCrLfAndLf) {
  using Lines = std::vector<std::string>;
  const struct { std::string text; Lines lines; std::string crlf; } cases[] = {
      {"One\rTwo", {"One", "Two"}, "One\r\nTwo"},
      {"One\r\nTwo", {"One", "Two"}, "One\r\nTwo"},
      {"One\nTwo", {"One", "Two"}, "One\r\nTwo"},
      {"a\r\rb", {"a", "", "b"}, "a\r\n\r\nb"},
      {"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb"},  // LF then a lone CR: two breaks
      {" Game\r \xA9 Maker", {" Game", " \xA9 Maker"}, " Game\r\n \xA9 Maker"},
      {"a\r", {"a", ""}, "a\r\n"},
      {"", {""}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.lines, ui::SplitLines(c.text));
    EXPECT_EQ(c.crlf, ui::WithCrLfBreaks(c.text));
  }
}

}  // namespace
