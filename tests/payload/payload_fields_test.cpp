#include "payload/payload_fields.hpp"

#include <gtest/gtest.h>

namespace orvex::payload {
namespace {

TEST(PayloadFieldText, FormatsWithLeadingZerosAndRefusesWhatDoesNotFit) {
  struct Case { FieldSpec field; std::uint64_t value; const char* text; };
  const Case cases[] = {
      {kOffsetField, 0, "00000000"},
      {kOffsetField, 446976, "00446976"},
      {kOffsetField, 99'999'999, "99999999"},
      {kLengthField, 206467, "0206467"},
      {kLengthField, 1'000'000, "1000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatField(c.field, c.value), std::string(c.text)) << c.value;
  }
  EXPECT_FALSE(FormatField(kOffsetField, 100'000'000));
  EXPECT_FALSE(FormatField(kLengthField, 10'000'000));
}

TEST(PayloadFieldText, ParsesExactlyTheFieldsDigits) {
  EXPECT_EQ(ParseField(kLengthField, "0206467"), 206467u);  // leading zero is a digit, not octal
  EXPECT_EQ(ParseField(kOffsetField, "00000010"), 10u);
  EXPECT_EQ(ParseField(kOffsetField, "99999999"), 99'999'999u);
  for (const char* bad : {"206467", "02064670", "020646 ", " 206467", "+206467", "02O6467", ""}) {
    EXPECT_FALSE(ParseField(kLengthField, bad)) << '"' << bad << '"';
  }
}

TEST(PayloadFieldText, RoundTripsThroughFormatAndParse) {
  for (std::uint64_t v : {0ull, 7ull, 1'000'000ull, 3'145'728ull, 99'999'999ull}) {
    EXPECT_EQ(ParseField(kOffsetField, *FormatField(kOffsetField, v)), v);
  }
}

TEST(PayloadLayout, PackagedSetupRules) {
  struct Case { std::uint64_t image, offset, length; LayoutError expected; };
  const Case cases[] = {
      {3'200'000, 3'200'000, 200'000, LayoutError::None},
      {3'200'000, 3'200'000, 1'000'000, LayoutError::None},  // exactly the buffer
      {3'200'000, 3'200'000, 1'000'001, LayoutError::PayloadTooLarge},
      {3'200'000, 3'200'000, 12'000'000, LayoutError::LengthTooWide},
      {3'200'000, 3'200'000, 0, LayoutError::PayloadEmpty},
      {3'200'000, 446'976, 200'000, LayoutError::OffsetNotImageSize},
      {100'000'000, 100'000'000, 200'000, LayoutError::OffsetTooWide},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckPackagedLayout(c.image, c.offset, c.length), c.expected)
        << c.image << ' ' << c.offset << ' ' << c.length;
  }
}

TEST(PayloadLayout, StoredValuesMustLieInsideTheFile) {
  EXPECT_EQ(CheckStoredLayout(446'976, 206'467, 653'443), LayoutError::None);
  EXPECT_EQ(CheckStoredLayout(446'976, 206'467, 700'000), LayoutError::None);  // tail ignored
  EXPECT_EQ(CheckStoredLayout(446'976, 206'467, 653'442), LayoutError::FileTooShort);
  EXPECT_EQ(CheckStoredLayout(0, 0, 653'443), LayoutError::PayloadEmpty);  // never packaged
  EXPECT_EQ(CheckStoredLayout(10, 1'000'001, 2'000'000), LayoutError::PayloadTooLarge);
  EXPECT_EQ(CheckStoredLayout(99'999'999, 9'999'999, 0), LayoutError::PayloadTooLarge);
}

TEST(PayloadLayout, MessagesNameTheNumbers) {
  EXPECT_NE(describe(LayoutError::PayloadTooLarge, 0, 1'200'000).find("1200000"),
            std::string::npos);
  EXPECT_NE(describe(LayoutError::OffsetTooWide, 123'456'789, 10).find("123456789"),
            std::string::npos);
}

}  // namespace
}  // namespace orvex::payload
