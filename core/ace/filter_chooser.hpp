// Which filter of the blocked method a segment gets: the x86 filter where its own call
// targets say so (exe_filter.hpp); otherwise DELTA or SOUND where, on a sample of the segment,
// their residuals promise clearly fewer bits than the bytes as they are. The estimates are
// cheap stand-ins for the compressor (order-0 entropy after a greedy match pass), good enough
// to tell tables and samples from everything else.
#pragma once

#include <cstdint>
#include <span>

namespace orvex::ace {

struct FilterChoice {
  enum class Kind : std::uint8_t { None, Exe, Delta, Sound } kind = Kind::None;
  unsigned delta_dist = 0;  // DELTA: record size
  int sound_mode = 0;       // SOUND: sub-mode 4 (16-bit), the only one real archives show
};

// `sound_allowed`: SOUND may be chosen (the caller codes a whole entry with it, so only its
// first segment is asked).
FilterChoice ChooseFilter(std::span<const std::uint8_t> segment, std::uint64_t entry_offset, bool sound_allowed);

}  // namespace orvex::ace
