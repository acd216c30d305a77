// Decodes a JPEG picture (baseline or progressive, grey or three components) into 24-bit
// pixels with libjpeg. A damaged picture never ends the program: the decoder's fatal errors come
// back as a result with their message, and a picture that ends early counts as damaged too,
// because libjpeg would otherwise fill its missing part with grey and call it a success.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvex::about {

struct DecodedPicture {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;  // rows top to bottom, 3 bytes a pixel (blue, green, red), no padding
  std::string error;              // why decoding failed, unless ok
};

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> bytes);

}  // namespace orvex::about
