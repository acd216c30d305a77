#include "bit_reader.hpp"

#include <cstring>

namespace orvex::ace {

// Not cleared: only the bytes between pos_ and end_, which came from the input, are ever read.
BitReader::BitReader(PackedInput& input)
    : input_(input), buffer_(new std::uint8_t[kBufferSize]) {}

void BitReader::FillSlow() {
  // Move the tail to the front and pull until a whole word is available or the input ends.
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  while (!input_ended_ && end_ < 4) {
    std::size_t got = 0;
    const Result r = input_.Pull(std::span(buffer_.get() + end_, kBufferSize - end_), got);
    if (r != Result::Ok) {
      if (status_ == Result::Ok) status_ = r;
      input_ended_ = true;
      break;
    }
    if (got == 0) input_ended_ = true;
    end_ += got;
  }
  std::uint32_t w = 0;
  if (end_ - pos_ >= 4) {
    const std::uint8_t* p = buffer_.get() + pos_;
    w = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
        std::uint32_t(p[3]) << 24;
    pos_ += 4;
  } else {
    // The last partial word is zero-padded; after it come zero words.
    for (std::size_t i = 0; pos_ + i < end_; ++i) w |= std::uint32_t(buffer_[pos_ + i]) << (8 * i);
    if (pos_ == end_ && ++zero_words_ > 2 && status_ == Result::Ok) {
      status_ = Result::CorruptData;
    }
    pos_ = end_;
  }
  bits_ |= std::uint64_t(w) << (32 - count_);
  count_ += 32;
}

bool BitReader::ReadGolombRice(int k, std::uint32_t& value) {
  const std::uint32_t low = Read(k);
  std::uint32_t q = 0;
  while (ReadBit() == 1) {
    // A run longer than any image row could need is garbage (and would loop on 1-bits).
    if (++q > (1u << 16) || Failed()) return false;
  }
  if (k < 32 && q > (0xFFFFFFFFu >> k)) return false;
  value = low + (q << k);
  return !Failed();
}

}  // namespace orvex::ace
