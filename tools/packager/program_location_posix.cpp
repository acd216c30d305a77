#include "program_location.hpp"

namespace orvex::pack {

std::filesystem::path running_program_path() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : path;
}

}  // namespace orvex::pack
