// What the NFO window shows before any NFO file is loaded: its default text with our logo in
// block characters, and the dark grey noise tiled behind the text. Portable data, no drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "ansi/text_lines.hpp"

namespace orvex::nfo {

// Nine lines: an empty line, six lines of logo in IBM PC block characters, an empty line, and
// "    Orvex.nfo seems to be missing...".
ansi::TextLines NfoDefaultText();

inline constexpr int kTextureSize = 100;    // pixels a side
inline constexpr int kTextureLevels = 106;  // grey levels 0 .. 105 of 255

// A 100 x 100 grey noise texture, one byte per pixel (its grey level), rows top to bottom. The
// same every time, so that the window looks the same at every showing.
std::vector<std::uint8_t> NfoNoiseTexture();

}  // namespace orvex::nfo
