#include "program_location.hpp"

namespace orvex::pack {

std::filesystem::path RunningProgramPath() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : path;
}

}  // namespace orvex::pack
