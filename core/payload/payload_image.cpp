#include "payload/payload_image.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "payload/payload_tags.hpp"

namespace orvex::payload {
namespace {

struct TagSearch {
  std::size_t count = 0;
  std::size_t first = 0;
};

TagSearch find_tag(std::span<const std::uint8_t> image, std::string_view tag) {
  const std::boyer_moore_horspool_searcher searcher(tag.begin(), tag.end());
  TagSearch found;
  auto from = image.begin();
  while (true) {
    auto hit = std::search(from, image.end(), searcher);
    if (hit == image.end()) return found;
    if (found.count++ == 0) found.first = static_cast<std::size_t>(hit - image.begin());
    if (found.count > 1) return found;
    from = hit + 1;
  }
}

bool digits_follow(std::span<const std::uint8_t> image, std::size_t at, FieldSpec field) {
  if (at + field.digits > image.size()) return false;
  return ParseField(field, {reinterpret_cast<const char*>(image.data()) + at, field.digits})
      .has_value();
}

}  // namespace

LocateResult LocateFields(std::span<const std::uint8_t> image) {
  LocateResult result;
  const TagSearch offset = find_tag(image, ORVEX_PAYLOAD_OFFSET_TAG);
  const TagSearch length = find_tag(image, ORVEX_PAYLOAD_LENGTH_TAG);
  if (offset.count == 0) result.error = LocateError::OffsetTagMissing;
  else if (offset.count > 1) result.error = LocateError::OffsetTagRepeated;
  else if (length.count == 0) result.error = LocateError::LengthTagMissing;
  else if (length.count > 1) result.error = LocateError::LengthTagRepeated;
  if (result.error != LocateError::None) return result;

  result.positions.offset_digits = offset.first + kOffsetTagLength;
  result.positions.length_digits = length.first + kLengthTagLength;
  if (!digits_follow(image, result.positions.offset_digits, kOffsetField)) {
    result.error = LocateError::OffsetDigitsDamaged;
  } else if (!digits_follow(image, result.positions.length_digits, kLengthField)) {
    result.error = LocateError::LengthDigitsDamaged;
  }
  return result;
}

std::string describe(LocateError error) {
  const std::string offset_tag = ORVEX_PAYLOAD_OFFSET_TAG;
  const std::string length_tag = ORVEX_PAYLOAD_LENGTH_TAG;
  switch (error) {
    case LocateError::None:
      return "both payload fields were found";
    case LocateError::OffsetTagMissing:
      return "the template has no " + offset_tag + " field: it is not a setup.exe of this installer";
    case LocateError::LengthTagMissing:
      return "the template has no " + length_tag + " field: it is not a setup.exe of this installer";
    case LocateError::OffsetTagRepeated:
      return "the template holds " + offset_tag + " more than once, so the field to write is ambiguous";
    case LocateError::LengthTagRepeated:
      return "the template holds " + length_tag + " more than once, so the field to write is ambiguous";
    case LocateError::OffsetDigitsDamaged:
      return "the " + offset_tag + " field is not followed by its " +
             std::to_string(kOffsetField.digits) + " digits";
    case LocateError::LengthDigitsDamaged:
      return "the " + length_tag + " field is not followed by its " +
             std::to_string(kLengthField.digits) + " digits";
  }
  return "unknown payload field error";
}

LayoutError WriteFields(std::span<std::uint8_t> image, const FieldPositions& positions,
                         std::uint64_t offset, std::uint64_t payload_length) {
  const auto offset_text = FormatField(kOffsetField, offset);
  if (!offset_text) return LayoutError::OffsetTooWide;
  const auto length_text = FormatField(kLengthField, payload_length);
  if (!length_text) return LayoutError::LengthTooWide;
  std::memcpy(image.data() + positions.offset_digits, offset_text->data(), offset_text->size());
  std::memcpy(image.data() + positions.length_digits, length_text->data(), length_text->size());
  return LayoutError::None;
}

}  // namespace orvex::payload
