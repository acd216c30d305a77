#include "temporary_name.hpp"

#include <cstdint>
#include <cstdio>

namespace orvex::unace {

std::string TemporaryNameFor(const std::string& directory, const std::string& final_path, char separator) {
  std::uint32_t hash = 2166136261u;
  for (const char c : final_path.substr(final_path.find_last_of("\\/") + 1)) {
    hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    hash *= 16777619u;
  }
  char name[16];
  std::snprintf(name, sizeof name, "ace%04x.tmp", static_cast<unsigned>((hash >> 16) ^ (hash & 0xFFFF)));
  const bool separated = !directory.empty() && (directory.back() == '\\' || directory.back() == '/');
  return directory + (separated ? "" : std::string(1, separator)) + name;
}

}  // namespace orvex::unace
