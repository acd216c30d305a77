// LZ77 compressor for the ACE 1.0 method: hash-chain match finding over a sliding window,
// then blocks of Huffman-coded symbols in the layout member_decoder.hpp reads.
//
// The history carries over between entries when the archive is solid; everything else (the
// bit stream, the four recent distances, the block) starts fresh for every entry.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ace_result.hpp"
#include "bit_writer.hpp"
#include "entry_encoder.hpp"

namespace orvex::ace {

class Lz77Encoder final : public EntryEncoder {
 public:
  explicit Lz77Encoder(unsigned dictionary_bits);

  // Starts an entry; `keep_history` lets it refer to the bytes of earlier entries.
  void BeginEntry(bool keep_history, std::uint64_t size) override;
  // Compresses the next piece of the entry.
  Result Feed(std::span<const std::uint8_t> data, const Output& out) override;
  // Compresses what is left and writes the entry's final block and padding.
  Result EndEntry(const Output& out) override;

 private:
  struct Token {
    std::uint16_t main;       // main symbol
    std::uint16_t length;     // length symbol, or 0xFFFF for a literal
    std::uint32_t extra;      // distance bits
    std::uint8_t extra_bits;
  };

  Result Compress(bool final, const Output& out);
  void Slide();
  void Insert(std::size_t pos);
  void FindMatch(std::size_t pos, std::size_t avail, std::uint32_t& best_len, std::uint32_t& best_dist);
  void EmitLiteral(std::uint8_t byte);
  void EmitMatch(std::uint32_t length, std::uint32_t distance);
  Result FlushBlock(const Output& out);
  Result Drain(const Output& out);

  std::size_t dict_size_;
  int hash_bits_;
  std::vector<std::uint8_t> window_;  // 2 * dict_size_ bytes
  std::vector<std::int32_t> head_;
  std::vector<std::int32_t> prev_;
  std::size_t window_start_ = 0;  // window_[0] is at this offset of the history's window
  std::size_t pos_ = 0;           // next byte to encode (index into window_)
  std::size_t end_ = 0;           // bytes valid in window_
  std::size_t history_begin_ = 0; // oldest index a match may refer to
  std::uint32_t recent_[4] = {0, 0, 0, 0};
  std::vector<Token> block_;
  std::uint32_t block_main_ = 0;
  BitWriter bits_;
};

}  // namespace orvex::ace
