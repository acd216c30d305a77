#pragma once
// The version information resource (VS_VERSIONINFO): the fixed file and product versions and
// the strings of every string table.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace orvex::pecheck {

struct VersionInfo {
  std::array<std::uint16_t, 4> file_version{};
  std::array<std::uint16_t, 4> product_version{};
  std::uint32_t file_type = 0;  // 1 application, 2 DLL
  // Key → value of every string table (the last table wins where two name the same key).
  std::map<std::string, std::string> strings;
};

// Reads the resource's bytes; on failure error says what is wrong.
std::optional<VersionInfo> ReadVersionInfo(std::span<const std::uint8_t> bytes, std::string& error);

std::string dotted(const std::array<std::uint16_t, 4>& version);

}  // namespace orvex::pecheck
