#include "rules/int_text.hpp"

#include <optional>

namespace orvex::rules {
namespace {

std::optional<std::uint32_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  return std::nullopt;
}

// "$" digits: a 32-bit pattern. Leading zeros are free; a ninth significant digit overflows.
std::optional<std::uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const auto digit = HexDigit(c);
    if (!digit || value > 0x0FFFFFFFu) return std::nullopt;
    value = value << 4 | *digit;
  }
  return value;
}

// Decimal digits as a magnitude; anything beyond 2^31 cannot be a 32-bit value of either sign.
std::optional<std::uint32_t> ParseDecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > kLimit) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> Convert(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i < text.size() && text[i] == '$') {
    const auto pattern = ParseHex(text.substr(i + 1));
    if (!pattern) return std::nullopt;
    const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
    return static_cast<std::int32_t>(bits);
  }
  const auto magnitude = ParseDecimal(text.substr(i));
  if (!magnitude) return std::nullopt;
  // The class library's own check lets "-2147483649" wrap to 2147483647; that is refused here.
  if (negative) return static_cast<std::int32_t>(0u - *magnitude);
  if (*magnitude > 0x7FFFFFFFu) return std::nullopt;
  return static_cast<std::int32_t>(*magnitude);
}

}  // namespace

std::string InvalidInteger::Message() const { return "'" + text + "' is not a valid integer value"; }

IntConversion StrToInt(std::string_view text) {
  if (const auto value = Convert(text)) return *value;
  return InvalidInteger{std::string(text)};
}

}  // namespace orvex::rules
