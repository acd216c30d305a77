#include "header_format.hpp"

#include <algorithm>
#include <cstring>

#include "crc32.hpp"

namespace orvex::ace {
namespace {

// Little-endian reader over one header that can never run past it.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> data) : data_(data) {}
  bool Has(std::size_t n) const { return data_.size() - pos_ >= n; }
  std::uint64_t Read(std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += n;
    return v;
  }
  std::span<const std::uint8_t> Take(std::size_t n) {
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  void Skip(std::size_t n) { pos_ += n; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Checks each fact about the header in turn; the first one that fails makes it broken.
#define REQUIRE(fact) \
  do {                \
    if (!(fact)) return Result::BadHeader; \
  } while (0)

void PutLe(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> Finish(std::vector<std::uint8_t> body) {
  std::vector<std::uint8_t> out;
  out.reserve(body.size() + kHeaderPrefix);
  PutLe(out, HeaderCrc16(body), 2);
  PutLe(out, body.size(), 2);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

Result ParseBlock(BlockHeader& block) {
  Cursor c(block.body);
  REQUIRE(c.Has(3));
  block.type = static_cast<std::uint8_t>(c.Read(1));
  block.flags = static_cast<std::uint16_t>(c.Read(2));
  block.add_size = 0;
  if (block.type != kMainHeader && (block.flags & kFlagAddSize) != 0) {
    const std::size_t width = (block.flags & kFlagAddSize64) != 0 ? 8 : 4;
    REQUIRE(c.Has(width));
    block.add_size = c.Read(width);
    REQUIRE(block.add_size <= kLargestSize);
  }
  return Result::Ok;
}

Result ParseMainHeader(const BlockHeader& block, MainHeader& out) {
  Cursor c(block.body);
  // type, flags, signature, versions, host, volume, time, 8 reserved bytes
  REQUIRE(c.Has(26));
  c.Skip(1);
  out.flags = static_cast<std::uint16_t>(c.Read(2));
  REQUIRE(std::memcmp(c.Take(7).data(), kSignature, 7) == 0);
  out.version_to_extract = static_cast<std::uint8_t>(c.Read(1));
  out.version_created = static_cast<std::uint8_t>(c.Read(1));
  out.host_os = static_cast<std::uint8_t>(c.Read(1));
  out.volume_number = static_cast<std::uint8_t>(c.Read(1));
  out.dos_time = static_cast<std::uint32_t>(c.Read(4));
  c.Skip(8);
  // The advert length byte is there whenever the header is long enough, flag or not.
  if (c.Has(1)) {
    const std::size_t advert = c.Read(1);
    REQUIRE(c.Has(advert));
    c.Skip(advert);
    if ((out.flags & kFlagComment) != 0) {
      REQUIRE(c.Has(2));
      const std::size_t comment = c.Read(2);
      REQUIRE(c.Has(comment));
    }
  }
  return Result::Ok;
}

Result ParseFileHeader(const BlockHeader& block, FileHeader& out) {
  const bool wide = block.type == kFileHeader64;
  const std::size_t size_width = wide ? 8 : 4;
  Cursor c(block.body);
  // PACK_SIZE has a fixed place in a file header, whether or not the ADDSIZE flag is set
  // (hand-made archives leave the flag clear).
  REQUIRE(c.Has(3 + 2 * size_width + 4 + 4 + 4 + 1 + 1 + 2 + 2 + 2));
  c.Skip(1);
  out.flags = static_cast<std::uint16_t>(c.Read(2));
  out.packed_size = c.Read(size_width);
  out.original_size = c.Read(size_width);
  REQUIRE(out.packed_size <= kLargestSize && out.original_size <= kLargestSize);
  out.dos_time = static_cast<std::uint32_t>(c.Read(4));
  out.attributes = static_cast<std::uint32_t>(c.Read(4));
  out.crc32 = static_cast<std::uint32_t>(c.Read(4));
  out.method = static_cast<std::uint8_t>(c.Read(1));
  out.quality = static_cast<std::uint8_t>(c.Read(1));
  out.parameters = static_cast<std::uint16_t>(c.Read(2));
  c.Skip(2);  // reserved, holds garbage in real archives
  const std::size_t name_size = c.Read(2);
  REQUIRE(c.Has(name_size));
  auto name = c.Take(name_size);
  const auto nul = std::find(name.begin(), name.end(), std::uint8_t{0});
  out.name.assign(name.begin(), nul);
  if ((out.flags & kFlagComment) != 0) {
    REQUIRE(c.Has(2));
    const std::size_t comment = c.Read(2);
    REQUIRE(c.Has(comment));
    c.Skip(comment);
  }
  if ((out.flags & kFileFlagNtSecurity) != 0) {
    REQUIRE(c.Has(2));
    const std::size_t security = c.Read(2);
    REQUIRE(c.Has(security));
  }
  return Result::Ok;
}

std::vector<std::uint8_t> BuildMainHeader(const MainHeader& h) {
  std::vector<std::uint8_t> body;
  PutLe(body, kMainHeader, 1);
  PutLe(body, h.flags, 2);
  body.insert(body.end(), std::begin(kSignature), std::end(kSignature));
  PutLe(body, h.version_to_extract, 1);
  PutLe(body, h.version_created, 1);
  PutLe(body, h.host_os, 1);
  PutLe(body, h.volume_number, 1);
  PutLe(body, h.dos_time, 4);
  PutLe(body, 0, 8);
  PutLe(body, 0, 1);  // no advert
  return Finish(std::move(body));
}

std::vector<std::uint8_t> BuildFileHeader(const FileHeader& h) {
  const bool wide = h.packed_size > 0xFFFFFFFFu || h.original_size > 0xFFFFFFFFu;
  const int size_width = wide ? 8 : 4;
  std::vector<std::uint8_t> body;
  PutLe(body, wide ? kFileHeader64 : kFileHeader32, 1);
  PutLe(body, h.flags | kFlagAddSize | (wide ? kFlagAddSize64 : 0), 2);
  PutLe(body, h.packed_size, size_width);
  PutLe(body, h.original_size, size_width);
  PutLe(body, h.dos_time, 4);
  PutLe(body, h.attributes, 4);
  PutLe(body, h.crc32, 4);
  PutLe(body, h.method, 1);
  PutLe(body, h.quality, 1);
  PutLe(body, h.parameters, 2);
  PutLe(body, 0, 2);
  PutLe(body, h.name.size(), 2);
  body.insert(body.end(), h.name.begin(), h.name.end());
  return Finish(std::move(body));
}

}  // namespace orvex::ace
