// The DELTA filter of the blocked method, writer side: a block of `dist`-byte records is laid
// out plane by plane (every record's byte 0, then every byte 1, ...) and each byte replaced by
// its difference from the byte before it, so slowly changing table columns become runs of
// small values.
//
// Format notes: the reader keeps a running byte sum across the DELTA blocks of an entry and
// interleaves the planes back; the block length is a multiple of `dist`.
#pragma once

#include <cstdint>
#include <span>

namespace orvex::ace {

// Filters `block` in place. `previous` is the last planar byte of the entry's previous DELTA
// block (0 at first) and becomes this block's.
void ApplyDeltaFilter(std::span<std::uint8_t> block, unsigned dist, std::uint8_t& previous);

}  // namespace orvex::ace
