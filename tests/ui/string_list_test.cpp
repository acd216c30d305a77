#include "ui/string_list.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringList, TextEndsEveryLineWithCrLf) {
  ui::StringList list;
  EXPECT_EQ("", list.Text());
  list.Add("Components");
  list.Add("");
  list.Add("    Publisher");
  EXPECT_EQ(3u, list.Count());
  EXPECT_EQ("Components\r\n\r\n    Publisher\r\n", list.Text());
  list.Clear();
  EXPECT_EQ(0u, list.Count());
  EXPECT_EQ("", list.Text());
}

TEST(StringList, SetTextSplitsAtEveryBreakAndIgnoresTheFinalOne) {
  const struct { std::string text; std::size_t count; std::string joined; } cases[] = {
      {"a\r\nb\r\n", 2, "a\r\nb\r\n"},
      {"a\rb", 2, "a\r\nb\r\n"},
      {"a\nb\n", 2, "a\r\nb\r\n"},
      {"\r\n", 1, "\r\n"},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    ui::StringList list;
    list.SetText(c.text);
    EXPECT_EQ(c.count, list.Count()) << c.text;
    EXPECT_EQ(c.joined, list.Text()) << c.text;
  }
}

TEST(StringList, ReportsEveryChange) {
  ui::StringList list;
  int changes = 0;
  list.OnChange([&] { ++changes; });
  list.Add("x");
  list.SetText("a\rb");
  list.Clear();
  EXPECT_EQ(3, changes);
}

TEST(StringList, HoldsAHundredThousandLines) {
  ui::StringList list;
  std::size_t length = 0;
  for (int i = 1; i <= 100000; ++i) {
    list.Add("C:\\Games\\file" + std::to_string(i));
    length += list[list.Count() - 1].size() + 2;
  }
  EXPECT_EQ(100000u, list.Count());
  EXPECT_EQ("C:\\Games\\file1", list[0]);
  EXPECT_EQ("C:\\Games\\file100000", list[99999]);
  EXPECT_EQ(length, list.Text().size());
}

}  // namespace
