// How far two stretches of bytes agree: the match finders' and the parser's inner loop.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace orvex::ace {

// Length of the common prefix of a and b, counting on from `from` bytes known equal, up to cap;
// eight bytes at a time.
inline std::uint32_t CommonPrefixLength(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t cap,
                                        std::uint32_t from = 0) {
  std::uint32_t len = from;
  while (len + 8 <= cap) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a + len, 8);
    std::memcpy(&y, b + len, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little) return len + std::countr_zero(x ^ y) / 8;
      break;
    }
    len += 8;
  }
  while (len < cap && a[len] == b[len]) ++len;
  return len;
}

}  // namespace orvex::ace
