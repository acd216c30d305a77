#pragma once
// Integer conversion of text, with the rules of the class library the installer's windows follow
// (its StrToInt): this is what decides whether a disk-space text is a number.
//
// Accepted: any number of leading blanks (space characters only), then an optional "+" or "-",
// then either decimal digits or "$" followed by hexadecimal digits (either case), up to the end
// of the text. Refused: an empty text, a sign or "$" with no digits, any other character
// (trailing blanks, a decimal point, letters), and values outside the 32-bit signed range.
// Hexadecimal text is a 32-bit pattern: "$FFFFFFFF" is -1, as in the class library.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace orvex::rules {

// The conversion's error: the text that failed, and its message for the application's error
// report (which adds the final "." through ui::WithFinalStop).
struct InvalidInteger {
  std::string text;

  // "'<text>' is not a valid integer value"
  std::string Message() const;

  bool operator==(const InvalidInteger&) const = default;
};

// Either the converted value or the error.
class IntConversion {
 public:
  IntConversion(std::int32_t value) : result_(value) {}
  IntConversion(InvalidInteger error) : result_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<std::int32_t>(result_); }
  std::int32_t value() const { return std::get<std::int32_t>(result_); }  // only when ok()
  const InvalidInteger& error() const { return std::get<InvalidInteger>(result_); }  // !ok()

 private:
  std::variant<std::int32_t, InvalidInteger> result_;
};

IntConversion StrToInt(std::string_view text);

}  // namespace orvex::rules
