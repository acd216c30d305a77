// The IBM PC character set (code page 437), which NFO files are written in.
#pragma once

#include <cstdint>

namespace orvex::fontbuild {

// The Unicode code point of a CP437 byte, with the PC's graphic symbols for the control range
// (1 is a smiling face, 14 a double note, 127 a house), as the DOS text screen shows them.
// Byte 0 maps to 0.
std::uint32_t Cp437ToUnicode(std::uint8_t byte);

}  // namespace orvex::fontbuild
