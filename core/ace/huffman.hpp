// ACE Huffman code assignment, shared by the decoder (lookup tables) and the encoder (codes),
// so both produce exactly the same codes.
//
// Format notes: codes are given by a width list W[0..n-1] (0 = unused) and a maximum width M.
// The original tools sort the widths in descending order with a particular quicksort and fill
// a 2^M lookup table from the shortest code upwards; the order among equal widths is whatever
// that sort leaves, so it is reproduced exactly here. A list with fewer than two used symbols
// is "degenerate": its first sorted symbol fills the table and consumes one bit.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace orvex::ace {

inline constexpr int kMaxTableBits = 11;

// One lookup-table entry: symbol << 4 | bits to consume; kInvalidCode where no code exists.
inline constexpr std::uint16_t kInvalidCode = 0xFFFF;

// The entries are a fixed array, left uninitialized until built: tables are rebuilt for every
// block of every entry, and clearing 4 KiB each time showed in decode speed.
struct DecodeTable {
  int max_width = 0;
  std::array<std::uint16_t, std::size_t{1} << kMaxTableBits> entries;  // 2^max_width in use
};

// Builds the lookup table for `widths` (exactly as transmitted). False if a width exceeds
// max_width or the code is over-subscribed.
bool BuildDecodeTable(std::span<const std::uint8_t> widths, int max_width, DecodeTable& table);

// The code of every symbol, MSB-first in `widths[s]` bits (unused symbols get 0). False under
// the same conditions as BuildDecodeTable. The list must have at least two used symbols, or
// the decoder would read the single symbol with one bit.
bool AssignCodes(std::span<const std::uint8_t> widths, int max_width,
                 std::vector<std::uint16_t>& codes);

}  // namespace orvex::ace
