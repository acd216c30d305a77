#pragma once
// Reading a file whole: UnInstall.dat, and the program image the self-removal compares.

#include <cstdint>
#include <string>

namespace orvex::uninstall {

struct FileBytes {
  std::string bytes;
  std::uint32_t error = 0;  // a Windows error code when the file could not be read
};

// A record larger than this is not one the installer wrote (it holds one short line per file).
// Program images are far smaller too.
inline constexpr std::uint32_t kMaxFileBytes = 64u * 1024 * 1024;

FileBytes ReadWholeFile(const std::string& path);

}  // namespace orvex::uninstall
