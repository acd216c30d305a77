// One coded LZ77 symbol as the encoders hand it to the block coder, and the length and
// distance rules both encoders share.
//
// Format notes: a copy with a new distance D codes d = D - 1 as main symbol 260 + b (b = bit
// length of d) plus the low b - 1 bits of d; its length symbol is the length minus 2, 3 or 4
// (d <= 255, <= 8191, larger). Symbols 256..259 reuse a recent distance, length minus 2 (the
// two most recent) or 3. Symbol 283 of the blocked method switches modes; the new mode and its
// fields follow as plain bits.
#pragma once

#include <bit>
#include <cstdint>

namespace orvex::ace {

inline constexpr std::uint16_t kNoLength = 0xFFFF;
inline constexpr std::uint16_t kModeSwitchSymbol = 283;
inline constexpr std::uint32_t kMaxCopy = 259;
inline constexpr std::uint32_t kMaxBlockSymbols = 32767;  // the block's 15-bit symbol count
inline constexpr int kLzMaxCodeWidth = 11;

struct LzToken {
  std::uint16_t main = 0;
  std::uint16_t length = kNoLength;  // length symbol; kNoLength after literals and mode switches
  std::uint8_t extra_bits = 0;       // plain bits after the main symbol
  std::uint64_t extra = 0;
};

// Shortest copy a new distance d + 1 may code (its length base).
constexpr std::uint32_t NewDistanceBase(std::uint32_t d) { return d <= 255 ? 2 : d <= 8191 ? 3 : 4; }
constexpr std::uint32_t RecentDistanceBase(int k) { return k < 2 ? 2 : 3; }

constexpr int DistanceBits(std::uint32_t d) { return static_cast<int>(std::bit_width(d)); }

inline LzToken LiteralToken(std::uint8_t byte) { return LzToken{byte, kNoLength, 0, 0}; }

inline LzToken RecentToken(int k, std::uint32_t length) {
  return LzToken{static_cast<std::uint16_t>(256 + k),
                 static_cast<std::uint16_t>(length - RecentDistanceBase(k)), 0, 0};
}

inline LzToken NewDistanceToken(std::uint32_t d, std::uint32_t length) {
  const int b = DistanceBits(d);
  return LzToken{static_cast<std::uint16_t>(260 + b), static_cast<std::uint16_t>(length - NewDistanceBase(d)),
                 static_cast<std::uint8_t>(b >= 2 ? b - 1 : 0), b >= 2 ? d - (1u << (b - 1)) : 0};
}

// A mode switch: the mode number (8 bits), then `field_bits` bits of its fields.
inline LzToken ModeSwitchToken(std::uint8_t mode, std::uint64_t fields, int field_bits) {
  return LzToken{kModeSwitchSymbol, kNoLength, static_cast<std::uint8_t>(8 + field_bits),
                 std::uint64_t{mode} << field_bits | fields};
}

// The four recent distances, kept exactly as the reader keeps them.
struct RecentDistances {
  std::uint32_t d[4] = {0, 0, 0, 0};

  void UseRecent(int k) {
    const std::uint32_t v = d[k];
    for (int i = k; i > 0; --i) d[i] = d[i - 1];
    d[0] = v;
  }
  void PushNew(std::uint32_t v) {
    d[3] = d[2];
    d[2] = d[1];
    d[1] = d[0];
    d[0] = v;
  }
};

}  // namespace orvex::ace
