// SOUND sub-modes, writer side: a region's bytes become residual symbols under the same
// predictor the reader runs (sound_predictor.hpp), and the symbols go out in blocks of code
// trees (three per channel) and a 15-bit symbol count, as sound_decoder.hpp reads them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "bit_writer.hpp"

namespace orvex::ace {

struct SoundSymbol {
  std::uint8_t model;  // 3 * channel + tree
  std::uint16_t symbol;
};

// The symbols for `region` in sub-mode `mode` (3..6), whose length is a multiple of 4. With
// `end_with_switch`, the mode-switch symbol follows the last byte. Zeros come as runs where
// two or more follow each other in a channel.
std::vector<SoundSymbol> SoundSymbols(std::span<const std::uint8_t> region, int mode, bool end_with_switch);

// Writes `symbols` (of sub-mode `mode`) as blocks.
void WriteSoundSymbols(BitWriter& out, int mode, std::span<const SoundSymbol> symbols);

// Estimated bits for coding `sample` in sub-mode `mode`: the order-0 entropy of each channel's
// residuals, without trees or runs.
double EstimateSoundBits(std::span<const std::uint8_t> sample, int mode);

}  // namespace orvex::ace
