#pragma once
// The installer's own copy of the payload fields. Include this header in the installer (in as
// many of its files as need it); the release packager later finds each tag in the finished
// setup.exe and overwrites the digits behind it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "payload/payload_fields.hpp"
#include "payload/payload_tags.hpp"

namespace orvex::payload {

// Tag and digits in one array, so the digits sit right behind the only copy of the tag.
// volatile: the digits change in the file after compiling, so every read must be a real load
// from the image; without it the optimiser may replace a read by the zeros written here.
// inline: one definition however many files include this header, so each tag occurs once.
// The zeros mean "not packaged": offset 0 and length 0 are refused by CheckStoredLayout.
inline const volatile char kStoredPayloadOffset[] = ORVEX_PAYLOAD_OFFSET_TAG "00000000";
inline const volatile char kStoredPayloadLength[] = ORVEX_PAYLOAD_LENGTH_TAG "0000000";

static_assert(sizeof(kStoredPayloadOffset) - 1 == kOffsetTagLength + kOffsetField.digits);
static_assert(sizeof(kStoredPayloadLength) - 1 == kLengthTagLength + kLengthField.digits);

// Copies a field's digits out of the image (one volatile load each) and parses them.
inline std::optional<std::uint32_t> ReadStoredField(const volatile char* field,
                                                      std::size_t tag_length, FieldSpec format) {
  char digits[16] = {};
  for (std::size_t i = 0; i < format.digits && i < sizeof digits; ++i) {
    digits[i] = field[tag_length + i];
  }
  return ParseField(format, std::string_view(digits, format.digits));
}

// PayloadOffset as the packager wrote it; nothing when the digits are damaged.
inline std::optional<std::uint32_t> StoredPayloadOffset() {
  return ReadStoredField(kStoredPayloadOffset, kOffsetTagLength, kOffsetField);
}

// PayloadLength as the packager wrote it; nothing when the digits are damaged.
inline std::optional<std::uint32_t> StoredPayloadLength() {
  return ReadStoredField(kStoredPayloadLength, kLengthTagLength, kLengthField);
}

}  // namespace orvex::payload
