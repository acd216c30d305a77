#include "nfo/nfo_window_data.hpp"

#include <string>

namespace orvex::nfo {
namespace {

// The logo as drawn: '#' a full block (219), '^' an upper half (223), '_' a lower half (220),
// ':' a light shade (176) for the shadow; the glyphs are the IBM PC set's.
constexpr const char* kLogo[] = {
    " _####_  ######_  ##    ## ######## ^#_  _#^",
    "##^  ^## ##   ^## ##    ## ##        ^#__#^",
    "##    ## ######^  ^#_  _#^ ######     ####",
    "##    ## ##  ^#_   ^#__#^  ##        _#^^#_",
    "^##__##^ ##    ##   ^##^   ######## _#^  ^#_",
    " :::::::: :::::::: :::::::: :::::::: ::::::::",
};

std::string ToIbmPc(const char* drawing) {
  std::string line = "    ";
  for (const char* c = drawing; *c; ++c) {
    switch (*c) {
      case '#': line += '\xDB'; break;
      case '^': line += '\xDF'; break;
      case '_': line += '\xDC'; break;
      case ':': line += '\xB0'; break;
      default: line += *c;
    }
  }
  return line;
}

}  // namespace

ansi::TextLines NfoDefaultText() {
  ansi::TextLines text{""};
  for (const char* row : kLogo) text.push_back(ToIbmPc(row));
  text.push_back("");
  text.push_back("    Orvex.nfo seems to be missing...");
  return text;
}

std::vector<std::uint8_t> NfoNoiseTexture() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTextureSize) * kTextureSize);
  // A fixed linear congruential sequence (the constants of Numerical Recipes); its upper bits
  // are the random ones.
  std::uint32_t state = 0x4F525658;
  for (std::uint8_t& pixel : pixels) {
    state = state * 1664525u + 1013904223u;
    pixel = static_cast<std::uint8_t>((state >> 16) % kTextureLevels);
  }
  return pixels;
}

}  // namespace orvex::nfo
