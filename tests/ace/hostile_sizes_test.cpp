// Sizes near the top of the 64-bit range: a header that gives one is damaged, whatever the data
// after it. Before the reader refused them, the window's reach wrapped round to a tiny window
// that the EXE flush read past (found under ASan), and a solid entry claiming 2^64 - 13 bytes
// came out empty and verified.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "ace_test_support.hpp"
#include "crc32.hpp"
#include "header_format.hpp"
#include "memory_io.hpp"
#include "stream_builder.hpp"

namespace orvex::ace::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

Bytes MainHeaderBytes(bool solid) {
  MainHeader main;
  main.version_to_extract = 20;
  main.version_created = 20;
  main.host_os = 2;
  main.flags = solid ? kMainFlagSolid : 0;
  return BuildMainHeader(main);
}

// One entry's header and packed data; sizes above 4 GiB make a 64-bit header.
Bytes Entry(const std::string& name, std::uint8_t method, std::uint64_t original_size, std::uint32_t crc,
            const Bytes& packed) {
  FileHeader file;
  file.name = name;
  file.packed_size = packed.size();
  file.original_size = original_size;
  file.attributes = 0x20;
  file.crc32 = crc;
  file.method = method;
  file.parameters = 10;
  Bytes out = BuildFileHeader(file);
  Append(out, packed);
  return out;
}

// An EXE region of 70,000 bytes: more than one flush's piece, from a few dozen bytes.
Bytes ExeRegionStream() {
  StreamBuilder s;
  s.Switch(2).Bits(1, 8).Literal(0x90);
  for (std::uint32_t left = 70000 - 1; left > 0;) {
    const std::uint32_t n = std::min<std::uint32_t>(left, 257);
    s.Copy(0, n);
    left -= n;
  }
  return s.Build();
}

TEST(ace_hostile_sizes, SizesNearTheTopOfTheRangeAreDamagedHeaders) {
  const struct {
    const char* what;
    std::uint64_t size;
  } cases[] = {
      {"2^64 - 32", 0xFFFFFFFFFFFFFFE0ull},
      {"2^64 - 1", 0xFFFFFFFFFFFFFFFFull},
      {"2^63", std::uint64_t{1} << 63},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes archive = MainHeaderBytes(false);
    Append(archive, Entry("code.exe", 2, c.size, 0, ExeRegionStream()));
    MemoryVolumeSet volumes({archive});
    const ExtractionLog log = ExtractAll(volumes);
    EXPECT_EQ(log.open, Result::Ok);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(log.end, Result::BadHeader) << Describe(log.end);
  }
}

TEST(ace_hostile_sizes, SolidEntryClaimingAlmostTwoToTheSixtyFourIsNotVerifiedEmpty) {
  const Bytes first(20, 'a');
  Bytes archive = MainHeaderBytes(true);
  Append(archive, Entry("a.txt", 0, first.size(), Crc32(first), first));
  // The empty output's CRC is the initial value FFFFFFFF: a wrapped end would make it "verified".
  Append(archive, Entry("b.txt", 0, 0xFFFFFFFFFFFFFFF3ull, 0xFFFFFFFF, {}));
  MemoryVolumeSet volumes({archive});
  const ExtractionLog log = ExtractAll(volumes);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].result, Result::Ok);
  EXPECT_EQ(log.end, Result::BadHeader) << Describe(log.end);
}

// The largest size a header may give is read, and the entry then fails on its data (it holds
// far fewer bytes), never by touching memory outside the window.
TEST(ace_hostile_sizes, TheLargestAcceptedSizeFailsOnTheData) {
  for (const std::uint8_t method : {std::uint8_t{0}, std::uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(method));
    Bytes archive = MainHeaderBytes(true);
    Append(archive, Entry("a.txt", 0, 3, Crc32(Bytes{'a', 'b', 'c'}), {'a', 'b', 'c'}));
    Append(archive, Entry("code.exe", method, kLargestSize, 0, method == 0 ? Bytes(100, 'x') : ExeRegionStream()));
    MemoryVolumeSet volumes({archive});
    const ExtractionLog log = ExtractAll(volumes);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].info.unpacked_size, kLargestSize);
    EXPECT_NE(log.entries[1].result, Result::Ok);
  }
}

}  // namespace
}  // namespace orvex::ace::test
