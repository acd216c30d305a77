// The x86 CALL/JMP filter of the blocked method, encoder side: relative call targets become
// absolute ones, so that calls to the same function repeat byte for byte.
//
// Format notes: a region is scanned from its start while four bytes follow the current one.
// E8 (with the 32-bit filter) takes the next four bytes as a little-endian value and adds the
// opcode's offset in the entry; E9 takes the next two and adds the offset modulo 2^16. The
// scan continues after the operand. The reader subtracts the same offsets.
#pragma once

#include <cstdint>
#include <span>

namespace orvex::ace {

// Whether filtering `region` makes its call targets repeat clearly more often than they do
// unfiltered: decided on the region itself, by counting repeats, without compressing it.
bool ExeFilterPays(std::span<const std::uint8_t> region, std::uint64_t entry_offset);

// Filters `region` in place; `entry_offset` is the entry offset of its first byte.
void ApplyExeFilter(std::span<std::uint8_t> region, std::uint64_t entry_offset);

}  // namespace orvex::ace
