#include "file_bytes.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "pack_error.hpp"

namespace orvex::pack {
namespace {

std::string reason() { return std::strerror(errno); }

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw PackError(PackErrorKind::UnreadableInput,
                    "cannot read " + path.string() + ": not a regular file");
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
  if (!file) throw PackError(PackErrorKind::UnreadableInput, "cannot read " + path.string() + ": " + reason());
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[1 << 16];
  while (true) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) {
    throw PackError(PackErrorKind::UnreadableInput, "cannot read " + path.string() + ": " + reason());
  }
  return bytes;
}

void WriteFileBytes(const std::filesystem::path& path,
                      std::span<const std::span<const std::uint8_t>> parts) {
  auto fail = [&] {
    throw PackError(PackErrorKind::OutputNotWritable, "cannot write " + path.string() + ": " + reason());
  };
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) fail();
  int error = 0;  // the first failure's reason: a failed write, else a failed close
  for (auto part : parts) {
    if (!part.empty() && std::fwrite(part.data(), 1, part.size(), file) != part.size()) {
      error = errno;
      break;
    }
  }
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error != 0) {
    errno = error;
    fail();
  }
}

}  // namespace orvex::pack
