// The ACE bit stream, read side.
//
// Format notes: the packed bytes are taken in groups of four, each a little-endian 32-bit word
// whose bits are consumed from the most significant one; fields are read MSB-first. Bytes
// missing at the very end count as zero (a table lookup may peek past the last real bit), but
// a reader that keeps consuming well past the end is reading garbage: after two zero words it
// fails with CorruptData. The stream of a split entry runs straight across volumes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "ace_result.hpp"
#include "huffman.hpp"

namespace orvex::ace {

// Supplies an entry's packed bytes in order; `got` == 0 means the entry's data has ended.
class PackedInput {
 public:
  virtual ~PackedInput() = default;
  virtual Result Pull(std::span<std::uint8_t> out, std::size_t& got) = 0;
};

class BitReader {
 public:
  explicit BitReader(PackedInput& input);

  // Up to 32 bits; n may be 0.
  std::uint32_t Read(int n) {
    if (n == 0) return 0;
    Fill();
    const std::uint32_t v = static_cast<std::uint32_t>(bits_ >> (64 - n));
    bits_ <<= n;
    count_ -= n;
    return v;
  }
  std::uint32_t ReadBit() { return Read(1); }

  // Decodes one symbol with `table`; returns -1 for a code that is not in the table.
  int Decode(const DecodeTable& table) {
    Fill();
    const std::uint16_t e = table.entries[bits_ >> (64 - table.max_width)];
    if (e == kInvalidCode) return -1;
    const int n = e & 15;
    bits_ <<= n;
    count_ -= n;
    return e >> 4;
  }

  // Golomb-Rice code with parameter k; false if the unary part runs away.
  bool ReadGolombRice(int k, std::uint32_t& value);

  // A copy of the reader's state for a hot loop. Byte stores into the window may alias any
  // member, so the compiler would reload the members after each one; a local copy stays in
  // registers. Take it with Checkout(), give it back with Checkin() before any other call.
  struct Cursor {
    std::uint64_t bits;
    int count;
    const std::uint8_t* next;
    const std::uint8_t* end;

    // Keeps at least 33 bits buffered; false when the buffer needs the reader's slow path.
    bool Fill() {
      if (count > 32) return true;
      if (end - next < 4) return false;
      const std::uint32_t w = std::uint32_t(next[0]) | std::uint32_t(next[1]) << 8 |
                              std::uint32_t(next[2]) << 16 | std::uint32_t(next[3]) << 24;
      next += 4;
      bits |= std::uint64_t(w) << (32 - count);
      count += 32;
      return true;
    }
    std::uint32_t Read(int n) {
      if (n == 0) return 0;
      const std::uint32_t v = static_cast<std::uint32_t>(bits >> (64 - n));
      bits <<= n;
      count -= n;
      return v;
    }
    template <int kMaxWidth>
    int Decode(const std::uint16_t* entries) {
      const std::uint16_t e = entries[bits >> (64 - kMaxWidth)];
      if (e == kInvalidCode) return -1;
      const int n = e & 15;
      bits <<= n;
      count -= n;
      return e >> 4;
    }
  };
  Cursor Checkout() const {
    return {bits_, count_, buffer_.get() + pos_, buffer_.get() + end_};
  }
  void Checkin(const Cursor& c) {
    bits_ = c.bits;
    count_ = c.count;
    pos_ = static_cast<std::size_t>(c.next - buffer_.get());
  }
  // Refills through the slow path (more input, zero padding, end checks).
  void Refill() { Fill(); }

  // Ok while the stream is sound; otherwise the cause (CorruptData for reading far past the
  // end, or the input's own failure such as Truncated or ReadError).
  Result Status() const { return status_; }
  bool Failed() const { return status_ != Result::Ok; }

 private:
  static constexpr std::size_t kBufferSize = 16 * 1024;

  // Keeps at least 33 bits buffered.
  void Fill() {
    if (count_ > 32) return;
    if (end_ - pos_ >= 4) {
      const std::uint8_t* p = buffer_.get() + pos_;
      const std::uint32_t w = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                              std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
      pos_ += 4;
      bits_ |= std::uint64_t(w) << (32 - count_);
      count_ += 32;
      return;
    }
    FillSlow();
  }
  void FillSlow();

  PackedInput& input_;
  std::unique_ptr<std::uint8_t[]> buffer_;  // kBufferSize bytes, filled as read
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool input_ended_ = false;
  int zero_words_ = 0;
  std::uint64_t bits_ = 0;  // left-aligned
  int count_ = 0;
  Result status_ = Result::Ok;
};

}  // namespace orvex::ace
