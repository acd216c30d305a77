// Feeds arbitrary bytes to the ACE reader as a set of volumes and extracts every entry. The
// first byte picks how many volumes the rest is cut into, so split-entry paths get fuzzed too.
//
// A structure-aware mutator goes with it: byte mutations seldom keep a header's CRC right, so
// header fields behind it (the 64-bit sizes above all) were hardly ever reached. After the
// ordinary mutation it walks the blocks, now and then gives a file header a size from the edges
// of the range (near 2^32, 2^63 and 2^64, or the data's own size changed a little), widens a
// 32-bit file header to the 64-bit form, or flips the solid flag, and then makes the headers'
// CRCs right again (most of the time: a wrong CRC is a path too).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "ace_reader.hpp"
#include "crc32.hpp"
#include "header_format.hpp"
#include "memory_io.hpp"

namespace {

class CountingSink : public orvex::ace::ByteSink {
 public:
  orvex::ace::Result Write(std::span<const std::uint8_t> data) override {
    if (data.size() > 64 * 1024) __builtin_trap();  // pieces are promised to be at most 64 KiB
    total += data.size();
    return orvex::ace::Result::Ok;
  }
  std::uint64_t total = 0;
};

std::uint64_t ReadLe(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint64_t{p[i]} << (8 * i);
  return v;
}

void WriteLe(std::uint8_t* p, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A size from the places where arithmetic on sizes breaks, or near the entry's real one.
std::uint64_t EdgeSize(std::minstd_rand& random, std::uint64_t real) {
  static const std::uint64_t kEdges[] = {0, 1, 0xFFFFFFFFull, 0x100000000ull, 0x7FFFFFFFFFFFFFFFull,
                                         0x8000000000000000ull, 0xFFFFFFFFFFFFFFF3ull, 0xFFFFFFFFFFFFFFE0ull,
                                         0xFFFFFFFFFFFFFFFFull};
  const unsigned pick = random() % 12;
  if (pick < std::size(kEdges)) return kEdges[pick] - (random() % 2 == 0 ? 0 : random() % 64);
  if (pick == 9) return real * 2;
  return real + (random() % 64) - 32;
}

// Walks the blocks after the main header, changing some file headers as described above and
// then making the header CRCs right. Returns the new size.
std::size_t MutateHeaders(std::uint8_t* data, std::size_t size, std::size_t max_size, std::minstd_rand& random) {
  using namespace orvex::ace;
  static const std::uint8_t kSig[] = {'*', '*', 'A', 'C', 'E', '*', '*'};
  const std::uint8_t* found = std::search(data, data + size, kSig, kSig + 7);
  if (found == data + size || found - data < 7) return size;
  std::size_t pos = static_cast<std::size_t>(found - data) - 7;
  const bool fix_crcs = random() % 4 != 0;
  for (int blocks = 0; blocks < 64 && pos + kHeaderPrefix + 3 <= size; ++blocks) {
    std::size_t head = ReadLe(data + pos + 2, 2);
    if (head < 3 || pos + kHeaderPrefix + head > size) break;
    std::uint8_t* body = data + pos + kHeaderPrefix;
    const std::uint8_t type = body[0];
    if (type == kMainHeader && head >= 3 && random() % 8 == 0) body[2] ^= 0x80;  // the solid flag
    std::uint64_t add = 0;
    if ((type == kFileHeader32 || type == kFileHeader64)) {
      int width = type == kFileHeader64 ? 8 : 4;
      if (type == kFileHeader32 && head >= 3 + 8 && random() % 6 == 0 && size + 8 <= max_size) {
        // Widen: PACK_SIZE and ORIG_SIZE become 8 bytes each.
        std::uint8_t* packed_at = body + 3;
        std::memmove(packed_at + 8, packed_at + 4, static_cast<std::size_t>(data + size - (packed_at + 4)));
        std::memset(packed_at + 4, 0, 4);
        std::uint8_t* original_at = packed_at + 8;
        std::memmove(original_at + 8, original_at + 4, static_cast<std::size_t>(data + size + 4 - (original_at + 4)));
        std::memset(original_at + 4, 0, 4);
        size += 8;
        head += 8;
        WriteLe(data + pos + 2, head, 2);
        body[0] = kFileHeader64;
        WriteLe(body + 1, ReadLe(body + 1, 2) | kFlagAddSize64, 2);
        width = 8;
      }
      if (head >= static_cast<std::size_t>(3 + 2 * width)) {
        add = ReadLe(body + 3, width);
        if (random() % 3 == 0) {
          const int field = random() % 4 == 0 ? 0 : 1;  // mostly ORIG_SIZE
          std::uint8_t* at = body + 3 + field * width;
          WriteLe(at, EdgeSize(random, ReadLe(at, width)), width);
          if (field == 0) add = ReadLe(body + 3, width);
        }
      }
    } else if (head >= 3 && (ReadLe(body + 1, 2) & kFlagAddSize) != 0) {
      const int width = (ReadLe(body + 1, 2) & kFlagAddSize64) != 0 ? 8 : 4;
      if (head >= static_cast<std::size_t>(3 + width)) add = ReadLe(body + 3, width);
    }
    if (fix_crcs) WriteLe(data + pos, HeaderCrc16(std::span<const std::uint8_t>(body, head)), 2);
    const std::size_t next = pos + kHeaderPrefix + head;
    if (add > size - next) break;
    pos = next + static_cast<std::size_t>(add);
  }
  return size;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

// A quarter of the time only the headers change, so that the packed data behind them stays
// whole and the decoder runs far with the new sizes; otherwise bytes change first, and half of
// those inputs get their headers changed and mended too.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
  std::minstd_rand random(seed);
  const bool headers_only = random() % 4 == 0;
  if (!headers_only) size = LLVMFuzzerMutate(data, size, max_size);
  if (size < 2 || (!headers_only && random() % 2 == 0)) return size;
  return MutateHeaders(data, size, max_size, random);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex::ace;
  if (size < 1) return 0;
  const unsigned parts = 1 + data[0] % 3;
  std::vector<std::vector<std::uint8_t>> volumes;
  const std::uint8_t* p = data + 1;
  std::size_t left = size - 1;
  // Volumes are separated by the marker "@@VOL@@" so a seed can hold a whole set.
  static const std::uint8_t kMarker[] = {'@', '@', 'V', 'O', 'L', '@', '@'};
  std::vector<std::uint8_t> current;
  for (std::size_t i = 0; i < left; ++i) {
    if (volumes.size() + 1 < parts && i + 7 <= left && std::equal(kMarker, kMarker + 7, p + i)) {
      volumes.push_back(std::move(current));
      current.clear();
      i += 6;
      continue;
    }
    current.push_back(p[i]);
  }
  volumes.push_back(std::move(current));

  MemoryVolumeSet set(std::move(volumes));
  Reader reader(set);
  if (reader.Open() != Result::Ok) return 0;
  EntryInfo entry;
  for (int n = 0; n < 10000 && reader.NextEntry(entry) == Result::Ok; ++n) {
    CountingSink sink;
    const Result r = reader.Extract(sink);
    // Output never exceeds what the header announced, and success means all of it.
    if (sink.total > entry.unpacked_size) __builtin_trap();
    if (r == Result::Ok && !entry.is_directory && sink.total != entry.unpacked_size) __builtin_trap();
  }
  return 0;
}
