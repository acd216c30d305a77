// The NFO window's own data: the default text's shape and the background noise's levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "nfo/nfo_window_data.hpp"

namespace {

using orvex::nfo::NfoDefaultText;
using orvex::nfo::NfoNoiseTexture;

TEST(NfoDefaultText, EmptyLineLogoEmptyLineAndTheMissingNotice) {
  const auto text = NfoDefaultText();
  ASSERT_EQ(text.size(), 9u);
  EXPECT_EQ(text[0], "");
  EXPECT_EQ(text[7], "");
  EXPECT_EQ(text[8], "    Orvex.nfo seems to be missing...");
  for (int row = 1; row <= 6; ++row) {
    const std::string& line = text[static_cast<std::size_t>(row)];
    // Block art in the IBM PC set: blanks, full, half blocks and shade, no escape sequences,
    // and narrow enough for the window's 81 columns.
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b == ' ' || b == 0xDB || b == 0xDC || b == 0xDF || b == 0xB0;
    })) << "row " << row;
    EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << "row " << row << " is blank";
    EXPECT_LE(line.size(), 81u) << "row " << row;
  }
}

TEST(NfoNoiseTexture, HundredByHundredPixelsOverAll106GreyLevels) {
  const auto pixels = NfoNoiseTexture();
  ASSERT_EQ(pixels.size(), 100u * 100u);
  const std::set<int> levels(pixels.begin(), pixels.end());
  EXPECT_EQ(*levels.begin(), 0);
  EXPECT_EQ(*levels.rbegin(), 105);
  EXPECT_EQ(levels.size(), 106u) << "every level from 0 to 105 appears";
  EXPECT_EQ(NfoNoiseTexture(), pixels) << "the same texture at every showing";
}

}  // namespace
