// The ACE bit stream, write side: fields are packed MSB-first into 32-bit words that are
// stored little-endian; the final word is padded with zero bits.
#pragma once

#include <cstdint>
#include <vector>

namespace orvex::ace {

class BitWriter {
 public:
  // Appends the low `n` bits of `value` (n <= 32).
  void Put(std::uint32_t value, int n) {
    if (n == 0) return;
    bits_ |= (std::uint64_t(value) & ((std::uint64_t{1} << n) - 1)) << (64 - count_ - n);
    count_ += n;
    if (count_ >= 32) {
      const std::uint32_t w = static_cast<std::uint32_t>(bits_ >> 32);
      bytes_.push_back(static_cast<std::uint8_t>(w));
      bytes_.push_back(static_cast<std::uint8_t>(w >> 8));
      bytes_.push_back(static_cast<std::uint8_t>(w >> 16));
      bytes_.push_back(static_cast<std::uint8_t>(w >> 24));
      bits_ <<= 32;
      count_ -= 32;
    }
  }
  // Pads the last word with zero bits.
  void PadToWord() {
    if (count_ > 0) Put(0, 32 - count_);
  }
  // Bits written so far, the pending ones included.
  std::uint64_t BitCount() const { return bytes_.size() * 8 + static_cast<std::uint64_t>(count_); }
  // Completed bytes so far; the caller takes them and clears the buffer.
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t bits_ = 0;  // left-aligned pending bits
  int count_ = 0;
};

}  // namespace orvex::ace
