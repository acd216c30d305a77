// Bounds-checked readers and a writer for the integers of binary font formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::fontbuild {

// Reads integers at absolute offsets of a buffer in one byte order; running past the end throws
// with a message naming what was being read, so a damaged file can never be read out of bounds.
class ByteReader {
 public:
  ByteReader(std::span<const std::uint8_t> bytes, bool big_endian, std::string_view what)
      : bytes_(bytes), big_endian_(big_endian), what_(what) {}

  std::uint32_t u8(std::size_t at) const { return uint(at, 1); }
  std::uint32_t u16(std::size_t at) const { return uint(at, 2); }
  std::uint32_t u32(std::size_t at) const { return uint(at, 4); }
  std::int32_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

  std::span<const std::uint8_t> slice(std::size_t at, std::size_t size) const {
    check(at, size);
    return bytes_.subspan(at, size);
  }

 private:
  void check(std::size_t at, std::size_t size) const {
    if (at > bytes_.size() || size > bytes_.size() - at)
      throw std::runtime_error(std::string(what_) + " is truncated (needs byte " +
                               std::to_string(at + size) + " of " + std::to_string(bytes_.size()) + ")");
  }
  std::uint32_t uint(std::size_t at, std::size_t size) const {
    check(at, size);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t index = big_endian_ ? at + i : at + size - 1 - i;
      value = (value << 8) | bytes_[index];
    }
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  bool big_endian_;
  std::string_view what_;
};

// Appends little-endian integers, and patches them in later once an offset is known.
class LittleEndianWriter {
 public:
  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  void u8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void u16(std::uint32_t v) { u8(v); u8(v >> 8); }
  void u32(std::uint32_t v) { u16(v); u16(v >> 16); }
  void bytes(std::span<const std::uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  void text(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  void zeros(std::size_t n) { bytes_.resize(bytes_.size() + n, 0); }
  void align(std::size_t unit) { zeros((unit - bytes_.size() % unit) % unit); }

  void PatchU16(std::size_t at, std::uint32_t v) {
    bytes_.at(at) = static_cast<std::uint8_t>(v);
    bytes_.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
  }
  void PatchU32(std::size_t at, std::uint32_t v) {
    PatchU16(at, v);
    PatchU16(at + 2, v >> 16);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace orvex::fontbuild
