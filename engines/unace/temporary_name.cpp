#include "temporary_name.hpp"

#include <cstdint>
#include <cstdio>

namespace orvex::unace {

std::string TemporaryNameFor(const std::string& final_name, unsigned attempt) {
  std::uint32_t hash = 2166136261u;
  for (const char c : final_name) {
    hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    hash *= 16777619u;
  }
  for (unsigned i = 0; i < attempt; ++i) {
    hash ^= 0xFFu;  // a byte no name holds
    hash *= 16777619u;
  }
  char name[16];
  std::snprintf(name, sizeof name, "ace%04x.tmp", static_cast<unsigned>((hash >> 16) ^ (hash & 0xFFFF)));
  return name;
}

}  // namespace orvex::unace
