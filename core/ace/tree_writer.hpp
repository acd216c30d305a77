// Encoder side of the Huffman trees: code widths from symbol frequencies, and the
// transmission of a width list in the form tree_reader.hpp reads.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "bit_writer.hpp"

namespace orvex::ace {

// Widths of a complete prefix code for `freqs`, none longer than `max_width`, with at least
// two used symbols (symbols are added with the smallest weight if fewer were used).
std::vector<std::uint8_t> BuildWidths(std::span<const std::uint32_t> freqs, int max_width);

// The widths the block coder transmits: BuildWidths of the counts, or of the counts evened out
// into runs where that costs less with the width list included (small blocks gain most).
std::vector<std::uint8_t> BuildTableWidths(std::span<const std::uint32_t> freqs, int max_width);

// Bits WriteCodeWidths takes for `widths`.
std::uint64_t CodeWidthsBits(std::span<const std::uint8_t> widths);

// The symbols that carry the list: count = highest used symbol + 1, then the widths as
// running differences modulo `upper` with runs of zeros, coded with a pre-tree. Writes the
// whole transmission and returns the width list as transmitted (count entries), whose codes
// (AssignCodes) the caller then uses.
std::vector<std::uint8_t> WriteCodeWidths(BitWriter& out, std::span<const std::uint8_t> widths);

}  // namespace orvex::ace
