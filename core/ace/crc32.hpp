// The ACE CRC-32: the reflected 0xEDB88320 polynomial (the zlib table) started at 0xFFFFFFFF
// with no final inversion, so it equals the bitwise NOT of zlib's crc32. Header checksums are
// its low 16 bits.
#pragma once

#include <cstdint>
#include <span>

namespace orvex::ace {

inline constexpr std::uint32_t kCrcInit = 0xFFFFFFFFu;

// Continues `reg` over `data`; start with kCrcInit.
std::uint32_t UpdateCrc32(std::uint32_t reg, std::span<const std::uint8_t> data);

inline std::uint32_t Crc32(std::span<const std::uint8_t> data) {
  return UpdateCrc32(kCrcInit, data);
}

inline std::uint16_t HeaderCrc16(std::span<const std::uint8_t> data) {
  return static_cast<std::uint16_t>(Crc32(data) & 0xFFFF);
}

}  // namespace orvex::ace
