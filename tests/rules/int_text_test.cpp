#include "rules/int_text.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

TEST(IntegerText, AcceptsBlanksSignsAndDollarHex) {
  struct Case { const char* text; std::int32_t value; };
  const Case cases[] = {
      {"400", 400},
      {"0", 0},
      {"007", 7},                 // leading zeros are decimal, not octal
      {"   40", 40},              // leading blanks are skipped
      {"+12", 12},
      {"-12", -12},
      {"  -0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"$000000010", 16},         // leading zeros do not count towards the eight hex digits
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},          // a 32-bit pattern, as the class library reads it
  };
  for (const Case& c : cases) {
    const IntConversion result = StrToInt(c.text);
    ASSERT_TRUE(result.ok()) << '"' << c.text << '"';
    EXPECT_EQ(result.value(), c.value) << '"' << c.text << '"';
  }
}

TEST(IntegerText, RefusesEverythingElseWithTheTextInTheMessage) {
  const char* refused[] = {
      "",            // an empty free-space text leaves nothing
      "ER",          // what "ERROR" leaves without its last three characters
      "   ",         // blanks only
      "400 ",        // a trailing blank ("400  MB" less three characters)
      "\t400",       // only spaces count as blanks
      "1.2",         // a decimal point
      "-",  "+",  "$",  "-$",
      "+-1",         // one sign only
      "- 1",         // no blank after the sign
      "0x10",        // only "$" introduces hexadecimal
      "12a",
      "2147483648",  // one past the largest value
      "-2147483649", // the class library would wrap this to 2147483647
      "99999999999",
      "$100000000",  // a ninth significant hex digit
      "$G",
  };
  for (const char* text : refused) {
    const IntConversion result = StrToInt(text);
    ASSERT_FALSE(result.ok()) << '"' << text << '"';
    EXPECT_EQ(result.error().text, text);
    EXPECT_EQ(result.error().Message(), "'" + std::string(text) + "' is not a valid integer value");
  }
  EXPECT_EQ(StrToInt("ER").error().Message(), "'ER' is not a valid integer value");
}

}  // namespace
}  // namespace orvex::rules
