#pragma once
// Finding and writing the payload fields in the bytes of a setup.exe image (the packager's side;
// the installer reads its own fields through payload_field_storage.hpp).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "payload/payload_fields.hpp"

namespace orvex::payload {

enum class LocateError {
  None,
  OffsetTagMissing,
  OffsetTagRepeated,
  LengthTagMissing,
  LengthTagRepeated,
  OffsetDigitsDamaged,  // the tag is there but not followed by the field's digits
  LengthDigitsDamaged,
};

// Where the digits of both fields start in the image.
struct FieldPositions {
  std::size_t offset_digits = 0;
  std::size_t length_digits = 0;
};

struct LocateResult {
  LocateError error = LocateError::None;
  FieldPositions positions;
};

// Finds both tags, each exactly once, and checks that a full field of digits follows each.
// A tag found twice is refused: the packager could not know which copy the installer reads.
LocateResult LocateFields(std::span<const std::uint8_t> image);

// One sentence for an error, for the packager's messages.
std::string describe(LocateError error);

// Overwrites the digits of both fields with offset and payload_length. Returns the layout error
// when a value does not fit its field; the image is then left unchanged.
LayoutError WriteFields(std::span<std::uint8_t> image, const FieldPositions& positions,
                         std::uint64_t offset, std::uint64_t payload_length);

}  // namespace orvex::payload
