#include "payload/payload_fields.hpp"

#include <charconv>

namespace orvex::payload {

std::optional<std::string> FormatField(FieldSpec field, std::uint64_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() > field.digits) return std::nullopt;
  return std::string(field.digits - digits.size(), '0') + digits;
}

std::optional<std::uint32_t> ParseField(FieldSpec field, std::string_view text) {
  if (text.size() != field.digits) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint32_t value = 0;  // at most eight digits: always fits
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

static bool fits(FieldSpec field, std::uint64_t value) {
  return FormatField(field, value).has_value();
}

LayoutError CheckPackagedLayout(std::uint64_t image_size, std::uint64_t offset,
                                  std::uint64_t payload_length) {
  if (offset != image_size) return LayoutError::OffsetNotImageSize;
  if (!fits(kOffsetField, offset)) return LayoutError::OffsetTooWide;
  if (payload_length == 0) return LayoutError::PayloadEmpty;
  if (!fits(kLengthField, payload_length)) return LayoutError::LengthTooWide;
  if (payload_length > kPayloadBufferBytes) return LayoutError::PayloadTooLarge;
  return LayoutError::None;
}

LayoutError CheckStoredLayout(std::uint64_t offset, std::uint64_t payload_length,
                                std::uint64_t file_size) {
  if (payload_length == 0) return LayoutError::PayloadEmpty;
  if (payload_length > kPayloadBufferBytes) return LayoutError::PayloadTooLarge;
  // Both values come from fixed-width fields, so the sum cannot overflow 64 bits.
  if (offset + payload_length > file_size) return LayoutError::FileTooShort;
  return LayoutError::None;
}

std::string describe(LayoutError error, std::uint64_t offset, std::uint64_t payload_length) {
  const std::string off = std::to_string(offset);
  const std::string len = std::to_string(payload_length);
  switch (error) {
    case LayoutError::None:
      return "the payload layout is valid";
    case LayoutError::OffsetTooWide:
      return "the program image is " + off + " bytes, which does not fit the " +
             std::to_string(kOffsetField.digits) + " digits of " + std::string(kOffsetField.name);
    case LayoutError::LengthTooWide:
      return "the payload is " + len + " bytes, which does not fit the " +
             std::to_string(kLengthField.digits) + " digits of " + std::string(kLengthField.name);
    case LayoutError::PayloadTooLarge:
      return "the payload is " + len + " bytes, more than the installer's buffer of " +
             std::to_string(kPayloadBufferBytes) + " bytes";
    case LayoutError::PayloadEmpty:
      return "the payload is empty";
    case LayoutError::OffsetNotImageSize:
      return "the payload must start right after the program image, not at " + off;
    case LayoutError::FileTooShort:
      return "the file ends before the payload of " + len + " bytes at offset " + off + " does";
  }
  return "unknown payload layout error";
}

}  // namespace orvex::payload
