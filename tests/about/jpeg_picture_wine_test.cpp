// The picture decoder under Wine, as the About window uses it: the compiled-in credits picture
// decodes to 400 x 300, and damaged pictures (cut short, corrupted, not a JPEG, empty, a header
// claiming a huge size) give an error with a cause, never a crash and never a half picture.
#include <gtest/gtest.h>

#include <vector>

#include "about/credits_picture.hpp"
#include "about/jpeg_picture.hpp"

namespace {

using orvex::about::CreditsPicture;
using orvex::about::DecodeJpeg;

std::vector<std::uint8_t> Credits() {
  const auto bytes = CreditsPicture();
  return {bytes.begin(), bytes.end()};
}

#define SKIP_WITHOUT_PICTURE()                                                                  \
  if (CreditsPicture().empty())                                                                 \
  GTEST_SKIP() << "built without the credits picture (ImageMagick or cjpeg missing at build time)"

TEST(CreditsPicture, ProgressiveThreeComponentJpegOf400By300) {
  SKIP_WITHOUT_PICTURE();
  const auto bytes = Credits();
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  // The frame header: SOF2 (progressive), 8 bits, height, width, three components.
  bool progressive = false;
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC2) {
      progressive = true;
      EXPECT_EQ((bytes[i + 5] << 8) | bytes[i + 6], 300);
      EXPECT_EQ((bytes[i + 7] << 8) | bytes[i + 8], 400);
      EXPECT_EQ(bytes[i + 9], 3);
      break;
    }
  }
  EXPECT_TRUE(progressive) << "no SOF2 marker";

  const auto picture = DecodeJpeg(bytes);
  ASSERT_TRUE(picture.ok) << picture.error;
  EXPECT_EQ(picture.width, 400);
  EXPECT_EQ(picture.height, 300);
  ASSERT_EQ(picture.bgr.size(), 400u * 300u * 3u);
  // The gradient from dark blue at the top to near black at the bottom, in blue-green-red order:
  // the colours come out in their places and the rows top to bottom.
  const std::uint8_t* top = &picture.bgr[(2 * 400 + 2) * 3];
  EXPECT_NEAR(top[2], 0x18, 12);
  EXPECT_NEAR(top[1], 0x30, 12);
  EXPECT_NEAR(top[0], 0x70, 12);
  const std::uint8_t* bottom = &picture.bgr[(297 * 400 + 397) * 3];
  EXPECT_NEAR(bottom[2], 0x02, 12);
  EXPECT_NEAR(bottom[1], 0x04, 12);
  EXPECT_NEAR(bottom[0], 0x0c, 12);
}

TEST(DamagedPicture, FailsWithACauseAndNoPixels) {
  SKIP_WITHOUT_PICTURE();
  const auto good = Credits();
  std::vector<std::uint8_t> cut_short(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<std::uint8_t> header_only(good.begin(), good.begin() + 200);
  std::vector<std::uint8_t> scrambled = good;
  for (std::size_t i = 600; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5A;
  std::vector<std::uint8_t> huge = good;
  for (std::size_t i = 2; i + 9 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC2) {
      huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;  // 65535 x 65535
      break;
    }
  }
  const std::vector<std::uint8_t> not_jpeg = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  const std::vector<std::uint8_t> empty;
  const struct {
    const char* name;
    const std::vector<std::uint8_t>& bytes;
  } cases[] = {
      {"cut in half", cut_short}, {"headers only", header_only}, {"scrambled data", scrambled},
      {"huge size", huge},        {"not a JPEG", not_jpeg},      {"empty", empty},
  };
  for (const auto& c : cases) {
    const auto picture = DecodeJpeg(c.bytes);
    EXPECT_FALSE(picture.ok) << c.name;
    EXPECT_FALSE(picture.error.empty()) << c.name;
    EXPECT_TRUE(picture.bgr.empty()) << c.name;
    EXPECT_EQ(picture.width, 0) << c.name;
  }
}

}  // namespace
