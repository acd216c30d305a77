#pragma once
// The setup.exe template: the installer's program image with its two payload fields.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "payload/payload_image.hpp"

namespace orvex::pack {

struct TemplateImage {
  std::vector<std::uint8_t> bytes;  // the program image, without any earlier payload
  payload::FieldPositions fields;
  std::vector<std::string> notes;
};

// Reads the template and finds its fields. A setup.exe that was packaged before is taken back
// to its program image (its fields say where that ends), so packaging it again does not stack
// payloads. Throws PackError: MissingInput, UnreadableInput, or BadTemplate with the reason.
TemplateImage LoadTemplateImage(const std::filesystem::path& path);

}  // namespace orvex::pack
