#include "ace_fixture.hpp"

#include <span>

#include "crc32.hpp"

namespace orvex::test {
namespace {

void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A block: 16-bit CRC and size of `body` (which starts at HEAD_TYPE), then the body.
void PutBlock(Bytes& out, const Bytes& body) {
  Put16(out, ace::HeaderCrc16(std::span<const std::uint8_t>(body)));
  Put16(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

// Main header: type 0, the signature, versions 1.0, Win32, the volume number, no advert.
void PutMainHeader(Bytes& out, std::uint16_t flags, std::uint8_t volume) {
  Bytes body = {0};
  Put16(body, flags);
  for (char c : std::string("**ACE**")) body.push_back(static_cast<std::uint8_t>(c));
  body.insert(body.end(), {10, 10, 2, volume});
  Put32(body, kFixtureDosTime);
  body.insert(body.end(), 8, 0);  // reserved
  body.push_back(0);              // advert length: always present
  PutBlock(out, body);
}

void PutFileHeader(Bytes& out, const FixtureMember& m, std::uint16_t extra_flags, std::uint32_t packed,
                   std::uint32_t crc) {
  Bytes body = {1};
  Put16(body, 0x0001u | extra_flags | (m.encrypted ? 0x4000u : 0u));
  Put32(body, packed);
  Put32(body, static_cast<std::uint32_t>(m.data.size()));
  Put32(body, m.dos_time);
  Put32(body, m.attributes ? *m.attributes : m.directory ? 0x10 : 0x20);
  Put32(body, crc);
  body.push_back(m.method);
  body.push_back(m.method == 0 ? 0 : 3);
  Put16(body, 0x000A);  // 1 MiB dictionary
  Put16(body, 0);       // reserved
  Put16(body, static_cast<std::uint32_t>(m.name.size()));
  for (char c : m.name) body.push_back(static_cast<std::uint8_t>(c));
  PutBlock(out, body);
}

std::uint32_t CrcOf(const FixtureMember& m) {
  return m.crc ? *m.crc : ace::Crc32(std::span<const std::uint8_t>(m.data));
}

void PutMember(Bytes& out, const FixtureMember& m) {
  PutFileHeader(out, m, 0, static_cast<std::uint32_t>(m.data.size()), CrcOf(m));
  out.insert(out.end(), m.data.begin(), m.data.end());
}

}  // namespace

Bytes BuildArchive(const std::vector<FixtureMember>& members) {
  Bytes out;
  PutMainHeader(out, 0, 0);
  for (const FixtureMember& m : members) PutMember(out, m);
  return out;
}

std::vector<Bytes> BuildSplitArchive(const FixtureMember& before, const FixtureMember& split, std::size_t cut) {
  std::vector<Bytes> volumes(2);
  PutMainHeader(volumes[0], 0x0800, 0);
  PutMember(volumes[0], before);
  // The first segment carries a partial CRC, as real archives do; only the last one counts.
  PutFileHeader(volumes[0], split, 0x2000, static_cast<std::uint32_t>(cut), 0x12345678);
  volumes[0].insert(volumes[0].end(), split.data.begin(), split.data.begin() + static_cast<std::ptrdiff_t>(cut));
  PutMainHeader(volumes[1], 0x0800, 1);
  PutFileHeader(volumes[1], split, 0x1000, static_cast<std::uint32_t>(split.data.size() - cut), CrcOf(split));
  volumes[1].insert(volumes[1].end(), split.data.begin() + static_cast<std::ptrdiff_t>(cut), split.data.end());
  return volumes;
}

Bytes PatternBytes(std::size_t count, std::uint8_t seed) {
  Bytes out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>((i * 7 + seed + i / 251) & 0xFF);
  return out;
}

}  // namespace orvex::test
