// The LZ77 history ("dictionary"): a ring buffer of the bytes produced so far. In a solid
// archive it carries over from one entry to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex::ace {

// Distances are at most 2^22, so the window never needs more than 4 MiB, whatever a header
// asks for; it never has less than 512 KiB so that bytes waiting to be filtered and handed to
// the sink are never overwritten.
inline constexpr std::size_t kMaxWindow = std::size_t{4} << 20;
inline constexpr std::size_t kMinWindow = std::size_t{512} << 10;

struct Window {
  std::vector<std::uint8_t> bytes;
  std::size_t mask = 0;
  std::uint64_t total = 0;       // bytes ever written
  std::uint64_t valid_from = 0;  // oldest absolute position a copy may reach
  bool broken = false;           // a solid entry failed: the history is no longer trustworthy

  // Grows to hold `dictionary` bytes (rounded and capped as above), keeping recent history.
  void Reserve(std::size_t dictionary);

  // How far back a copy may reach right now.
  std::uint64_t Available() const {
    const std::uint64_t held = total - valid_from;
    return held < bytes.size() ? held : bytes.size();
  }
};

}  // namespace orvex::ace
