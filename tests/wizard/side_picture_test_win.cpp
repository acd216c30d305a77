// The wizard's side picture: the artwork decodes to a 120 x 260 bitmap; a picture cut short,
// one with a damaged header and bytes that are no picture give no bitmap, and nothing crashes.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "wizard/side_picture_win.hpp"

namespace {

std::vector<std::uint8_t> Artwork() {
  std::ifstream in(ORVEX_SIDE_PICTURE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

TEST(SidePicture, ArtworkIs120By260) {
  const auto jpeg = Artwork();
  ASSERT_GT(jpeg.size(), 1000u);
  const HBITMAP bitmap = BitmapFromJpeg(jpeg);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(SizeOf(bitmap).cx, 120);
  EXPECT_EQ(SizeOf(bitmap).cy, 260);
  DeleteObject(bitmap);
}

TEST(SidePicture, DamagedPicturesGiveNoBitmap) {
  const auto jpeg = Artwork();
  ASSERT_GT(jpeg.size(), 1000u);
  auto cut_short = jpeg;
  cut_short.resize(jpeg.size() / 2);  // libjpeg alone would call this a success, greyed at the bottom
  auto bad_header = jpeg;
  for (std::size_t i = 2; i < 40; ++i) bad_header[i] = 0xFF;
  std::vector<std::uint8_t> not_a_picture = {'B', 'M', 0, 1, 2, 3};
  for (const std::vector<std::uint8_t>* bytes : {&cut_short, &bad_header, &not_a_picture}) {
    const HBITMAP bitmap = BitmapFromJpeg(*bytes);
    EXPECT_EQ(bitmap, nullptr);
    if (bitmap) DeleteObject(bitmap);
  }
  EXPECT_EQ(BitmapFromJpeg({}), nullptr);
}

}  // namespace
