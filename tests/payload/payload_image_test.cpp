#include "payload/payload_image.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex::payload {
namespace {

const std::string kOffset = "@ORVEX-PAYLOAD-OFFSET@";
const std::string kLength = "@ORVEX-PAYLOAD-LENGTH@";

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A fake setup.exe: filler bytes with the two fields somewhere inside.
std::string FakeTemplate() {
  return "MZ\x90\0junk" + kLength + "0000000" + std::string(100, '\xCC') + kOffset + "00000000" +
         "tail";
}

TEST(PayloadImage, FindsBothFieldsAndWritesTheirDigits) {
  auto image = bytes(FakeTemplate());
  const LocateResult found = LocateFields(image);
  ASSERT_EQ(found.error, LocateError::None);
  ASSERT_EQ(WriteFields(image, found.positions, 446'976, 206'467), LayoutError::None);

  const std::string text(image.begin(), image.end());
  EXPECT_NE(text.find(kOffset + "00446976tail"), std::string::npos);
  EXPECT_NE(text.find(kLength + "0206467\xCC"), std::string::npos);
  EXPECT_EQ(text.size(), FakeTemplate().size());

  // A packaged image can be packaged again: the fields are still found once each.
  EXPECT_EQ(LocateFields(image).error, LocateError::None);
}

TEST(PayloadImage, RefusesTemplatesWithoutExactlyOneOfEachField) {
  struct Case { std::string image; LocateError expected; };
  const Case cases[] = {
      {"no fields at all", LocateError::OffsetTagMissing},
      {kOffset + "00000000", LocateError::LengthTagMissing},
      {kLength + "0000000", LocateError::OffsetTagMissing},
      {kOffset + "00000000" + kLength + "0000000" + kOffset + "00000000",
       LocateError::OffsetTagRepeated},
      {kLength + "0000000" + kOffset + "00000000" + kLength + "0000000",
       LocateError::LengthTagRepeated},
      // a tag alone, as a loose string in the program, counts as a second copy
      {kOffset + "00000000" + kLength + "0000000" + kLength, LocateError::LengthTagRepeated},
      {kOffset + "0000x000" + kLength + "0000000", LocateError::OffsetDigitsDamaged},
      {kOffset + "00000000" + kLength + "00000", LocateError::LengthDigitsDamaged},  // file ends
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocateFields(bytes(c.image)).error, c.expected) << c.image;
    EXPECT_FALSE(describe(c.expected).empty());
  }
}

TEST(PayloadImage, RefusedValuesLeaveTheImageUnchanged) {
  auto image = bytes(FakeTemplate());
  const auto positions = LocateFields(image).positions;
  EXPECT_EQ(WriteFields(image, positions, 100'000'000, 10), LayoutError::OffsetTooWide);
  EXPECT_EQ(WriteFields(image, positions, 10, 10'000'000), LayoutError::LengthTooWide);
  EXPECT_EQ(image, bytes(FakeTemplate()));
}

}  // namespace
}  // namespace orvex::payload
