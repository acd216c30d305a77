// Reads a whole gzip-compressed file (the X11 fonts are shipped as .pcf.gz).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::fontbuild {

// The decompressed contents; throws std::runtime_error naming the file on any failure.
std::vector<std::uint8_t> ReadGzipFile(const std::string& path);

}  // namespace orvex::fontbuild
