#include "volume_name.hpp"

#include <cstdio>

namespace orvex::ace {
namespace {

// Where the extension of the path's file name starts (its dot), or the path's end if it has none.
std::size_t ExtensionStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  const std::size_t name = separator == std::string_view::npos ? 0 : separator + 1;
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos || dot < name ? path.size() : dot;
}

}  // namespace

bool UpperCaseVolumeSet(std::string_view first_volume) {
  const std::string_view extension = first_volume.substr(ExtensionStart(first_volume));
  if (extension.size() < 2) return false;
  for (const char c : extension) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

std::string VolumeName(std::string_view first_volume, unsigned index, bool upper) {
  if (index == 0) return std::string(first_volume);
  const unsigned number = index - 1;
  char extension[16];
  if (number < 100) {
    std::snprintf(extension, sizeof extension, ".%c%02u", upper ? 'C' : 'c', number);
  } else {
    std::snprintf(extension, sizeof extension, ".%u", number);
  }
  return std::string(first_volume.substr(0, ExtensionStart(first_volume))) + extension;
}

}  // namespace orvex::ace
