#include "gzip_file.hpp"

#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace orvex::fontbuild {

std::vector<std::uint8_t> ReadGzipFile(const std::string& path) {
  const std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    const int got = gzread(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      int code = 0;
      throw std::runtime_error("cannot decompress " + path + ": " + gzerror(file.get(), &code));
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

}  // namespace orvex::fontbuild
