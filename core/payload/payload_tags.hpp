#pragma once
// The tags that mark the two payload fields in the installer's image. The packager looks for
// each tag and overwrites the digits that follow it, so a tag must occur exactly once in the
// finished setup.exe: use these macros only in payload_field_storage.hpp (the fields themselves)
// and in payload_image.cpp (the packager's search), never as a loose string in installer code.

#include <cstddef>

#define ORVEX_PAYLOAD_OFFSET_TAG "@ORVEX-PAYLOAD-OFFSET@"
#define ORVEX_PAYLOAD_LENGTH_TAG "@ORVEX-PAYLOAD-LENGTH@"

namespace orvex::payload {

// sizeof on the literal is folded by the compiler and puts no copy of the tag in the image.
inline constexpr std::size_t kOffsetTagLength = sizeof(ORVEX_PAYLOAD_OFFSET_TAG) - 1;
inline constexpr std::size_t kLengthTagLength = sizeof(ORVEX_PAYLOAD_LENGTH_TAG) - 1;

}  // namespace orvex::payload
