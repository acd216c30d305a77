// Reads a transmitted Huffman width list and builds its decoding table.
//
// Format notes: 9 bits count-1 (clamped to the alphabet size), 4 bits `lower`, 4 bits `upper`,
// then upper+1 three-bit widths of a pre-tree (max width 7). Pre-tree symbols below `upper` are
// values; `upper` itself is a run of 4 + (4 bits) zeros. When upper > 0 the values are a running
// sum modulo `upper` (so a zero run repeats the previous value), and each non-zero value plus
// `lower` is a code width; symbols at or past `count` are unused.
#pragma once

#include "bit_reader.hpp"
#include "huffman.hpp"

namespace orvex::ace {

// Ok or CorruptData (or the bit reader's own failure).
Result ReadCodeTable(BitReader& bits, int alphabet_size, int max_width, DecodeTable& table);

}  // namespace orvex::ace
