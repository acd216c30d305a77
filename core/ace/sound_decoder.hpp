// SOUND sub-modes of the blocked method: an adaptive per-channel sample predictor whose
// residuals are Huffman coded.
//
// Format notes: the prediction is in sound_predictor.hpp. Each channel has three
// code trees (289 symbols, max width 10): two for values chosen by an adaptation flag, one for
// the value after a run of zeros. Symbols 0..31 start a run, 32..287 are values + 32, and 288
// is the mode switch. Trees come in blocks: all trees, then a 15-bit symbol count.
#pragma once

#include <array>
#include <cstdint>

#include "bit_reader.hpp"
#include "huffman.hpp"
#include "sound_predictor.hpp"

namespace orvex::ace {

class SoundDecoder {
 public:
  enum class Step { Byte, ModeSwitch, Error };

  // Fresh state for sub-mode 3..6 (SOUND_8, SOUND_16, SOUND_32A, SOUND_32B).
  void Reset(int mode);
  // Decodes the byte at `region_pos` (bytes since the region began) into `out`.
  Step Next(BitReader& bits, std::uint64_t region_pos, std::uint8_t& out);
  Result error() const { return error_; }

 private:
  struct Channel {
    int state = 0;  // 0 value, 1 value after a run, 2 inside a run
    int code = 0;
    int adapt_count = 0;
    int adapt_flag = 0;
    SoundPredictor predictor;
  };

  bool ReadSymbol(BitReader& bits, int model, int& symbol);

  int mode_ = 0;
  int models_ = 0;
  std::array<Channel, 3> channels_{};
  std::array<DecodeTable, 9> trees_;
  std::uint32_t block_left_ = 0;
  Result error_ = Result::Ok;
};

}  // namespace orvex::ace
