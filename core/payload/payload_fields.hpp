#pragma once
// The payload fields: where the appended payload archive starts in setup.exe and how long it is,
// each kept as decimal digits of a fixed width inside the installer's own image. Formatting,
// parsing and the rules a packaged setup.exe must satisfy.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::payload {

// The installer reads the whole payload in one read into a buffer of this size.
inline constexpr std::uint64_t kPayloadBufferBytes = 1'000'000;

struct FieldSpec {
  std::string_view name;  // as messages name the field
  std::size_t digits;     // fixed width of its decimal text
};

// The offset is the size of the program image, which carries the music engine and needs more
// than six digits; the length is bounded by the buffer (1,000,000 has seven digits).
inline constexpr FieldSpec kOffsetField{"PayloadOffset", 8};
inline constexpr FieldSpec kLengthField{"PayloadLength", 7};

// The field's text for value, padded with leading zeros; nothing when value has more digits
// than the field holds.
std::optional<std::string> FormatField(FieldSpec field, std::uint64_t value);

// The value of a field's text: exactly field.digits decimal digits, a leading zero being an
// ordinary digit. Nothing for any other text (wrong length, a sign, a blank, a letter).
std::optional<std::uint32_t> ParseField(FieldSpec field, std::string_view text);

// Why a packaged setup.exe would be unusable. One cause each.
enum class LayoutError {
  None,
  OffsetTooWide,       // the program image is too large for the offset's digits
  LengthTooWide,       // the payload's length has more digits than its field
  PayloadTooLarge,     // the payload does not fit the installer's buffer
  PayloadEmpty,        // no payload at all
  OffsetNotImageSize,  // the payload must start right after the program image
  FileTooShort,        // the file ends before offset + length
};

// The packager's rule for a new setup.exe: the payload starts where the image ends and fits
// both its field and the buffer.
LayoutError CheckPackagedLayout(std::uint64_t image_size, std::uint64_t offset,
                                  std::uint64_t payload_length);

// The reader's rule for the values found in a setup.exe of file_size bytes: the payload lies
// inside the file and fits the buffer. Bytes after the payload are allowed and never read.
LayoutError CheckStoredLayout(std::uint64_t offset, std::uint64_t payload_length,
                                std::uint64_t file_size);

// One sentence for an error, naming the numbers involved, e.g. for the packager's messages.
std::string describe(LayoutError error, std::uint64_t offset, std::uint64_t payload_length);

}  // namespace orvex::payload
