// The LZ77 history ("dictionary"): a ring buffer of the bytes produced so far. In a solid
// archive it carries over from one entry to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex::ace {

// The ring holds twice the dictionary (distances are at most 2^22, so never more than 8 MiB),
// which leaves room for copies that write whole words past their end: the few bytes they
// overwrite ahead are older than any distance the decoder accepts (MaxDistance() keeps kSlack
// clear of them). Once it wraps it holds at least 256 KiB, so bytes still waiting to be
// filtered and handed to the sink (a 128 KiB DELTA block, or 64 KiB plus a match) are never
// overwritten; while everything produced still fits, it is only as large as that.
inline constexpr std::size_t kMaxWindow = std::size_t{8} << 20;
inline constexpr std::size_t kMinWrappingWindow = std::size_t{256} << 10;
inline constexpr std::size_t kSmallestWindow = std::size_t{4} << 10;
inline constexpr std::size_t kSlack = 32;

struct Window {
  std::vector<std::uint8_t> bytes;  // capacity + kSlack bytes
  std::size_t capacity = 0;         // a power of two
  std::size_t mask = 0;
  std::uint64_t total = 0;       // bytes ever written
  std::uint64_t valid_from = 0;  // oldest absolute position a copy may reach
  bool broken = false;           // a solid entry failed: the history is no longer trustworthy

  // Grows for an entry of `entry_size` bytes with the given dictionary, keeping the history.
  void Reserve(std::uint64_t dictionary, std::uint64_t entry_size);

  // How far back a copy may reach in this ring, whatever it holds; it may also reach no
  // further back than valid_from.
  std::uint64_t MaxDistance() const { return capacity > kSlack ? capacity - kSlack : 0; }
};

}  // namespace orvex::ace
