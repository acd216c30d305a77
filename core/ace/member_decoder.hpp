// Decodes one entry's packed data (stored, LZ77 or blocked) into a sink, through the shared
// window, and accumulates the CRC-32 of the output.
//
// Format notes (LZ77): blocks of a main tree (283 symbols; 284 in the blocked method, where
// 283 is the mode switch), a length tree (256 symbols) and a 15-bit count of main symbols.
// Main symbols 0..255 are literals; 256..259 reuse one of four recent distances (moved to the
// front); 260..282 carry a new distance of symbol-260 significant bits. The copy length is a
// length symbol plus 2, 3 or 4 depending on the distance. The blocked method adds sub-modes
// after a mode switch: EXE and DELTA filter the LZ77 output, SOUND and PIC replace it.
#pragma once

#include <cstdint>
#include <vector>

#include "ace_io.hpp"
#include "ace_reader.hpp"
#include "bit_reader.hpp"
#include "huffman.hpp"
#include "pic_decoder.hpp"
#include "sound_decoder.hpp"
#include "window.hpp"

namespace orvex::ace {

enum class Method : std::uint8_t { Stored = 0, Lz77 = 1, Blocked = 2 };

class MemberDecoder {
 public:
  // `sink` may be null: the entry is then decoded (for the window) but not delivered.
  // `trace` may be null; otherwise it hears every mode switch.
  MemberDecoder(Window& window, PackedInput& input, ByteSink* sink, ModeTrace* trace = nullptr);

  // Produces exactly `size` bytes. On success `crc` holds the ACE CRC-32 of the output.
  Result Run(Method method, std::uint64_t size, std::uint32_t& crc);

 private:
  enum class Mode { Lz77 = 0, Delta = 1, Exe = 2, Sound8 = 3, Sound16 = 4, Sound32A = 5,
                    Sound32B = 6, Pic = 7 };
  enum class Step { Done, ModeSwitch, Error };

  Result RunStored(std::uint64_t size);
  Result RunCompressed(bool blocked);
  Step DecodeLz(std::uint64_t soft_limit, std::uint64_t hard_limit);
  Result ReadLzBlock();
  Step DecodeSound(std::uint64_t soft_limit);
  Step DecodePic();
  Result SwitchMode();
  Result Flush(bool region_end);
  Result FlushExe(bool region_end);
  bool CopyFromWindow(std::uint64_t from, std::size_t n, std::uint8_t* to) const;
  Result FlushDelta();
  Result Emit(const std::uint8_t* data, std::size_t n);
  Result EmitFromWindow(std::uint64_t from, std::uint64_t to);

  Window& window_;
  PackedInput& input_;
  ByteSink* sink_;
  ModeTrace* trace_;
  BitReader bits_;
  std::uint32_t crc_ = 0;
  Result error_ = Result::Ok;

  std::uint64_t start_ = 0;  // absolute window position of the entry's first byte
  std::uint64_t end_ = 0;
  std::uint64_t emitted_ = 0;  // absolute position of the first byte not yet handed out

  bool blocked_ = false;
  DecodeTable main_table_;
  DecodeTable length_table_;
  std::uint32_t block_left_ = 0;
  std::uint32_t history_[4] = {0, 0, 0, 0};

  Mode mode_ = Mode::Lz77;
  std::uint64_t region_start_ = 0;
  std::uint64_t region_limit_ = 0;  // SOUND: the region may not produce past this
  int exe_mode_ = 0;
  std::uint32_t delta_dist_ = 0;
  std::uint32_t delta_len_ = 0;
  std::uint64_t delta_end_ = 0;
  std::uint8_t delta_sum_ = 0;
  SoundDecoder sound_;
  PicDecoder pic_;
  std::vector<std::uint8_t> stage_;
  std::vector<std::uint8_t> stage2_;
};

}  // namespace orvex::ace
