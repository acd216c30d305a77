// The header record's UnpackedSize holds 32 signed bits. Entries of 2 GiB and more read as its
// largest value, 2,147,483,647 ("this much or more"): cut to 32 bits they would read as another
// size, negative (a bar that never moves) or 0 (an empty file, whose failure a caller passes
// over). A caller's per-file bar then fills over the entry's first 2 GiB and stays full to its end.
// The whole size is in UnpackedSizeLow and UnpackedSizeHigh, for tools that list archives.
#pragma once

#include <cstdint>
#include <limits>

namespace orvex::unace {

constexpr std::int32_t UnpackedSizeField(std::uint64_t size) {
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(size < kLargest ? size : kLargest);
}

}  // namespace orvex::unace
