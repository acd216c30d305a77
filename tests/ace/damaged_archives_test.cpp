// Real archives cut short or with one bit flipped: the reader never crashes, and it names the
// damage with the right cause (truncated, broken header, CRC mismatch or corrupt data) on the
// entry the damage is in, leaving the entries before it intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ace_test_support.hpp"
#include "memory_io.hpp"

namespace orvex::ace::test {
namespace {

// Where each block of a single-volume archive lies.
struct Block {
  std::size_t header_start;
  std::size_t data_start;  // = header end
  std::size_t data_end;
  bool compressed;
};

std::vector<Block> MapArchive(const std::vector<std::uint8_t>& a) {
  std::vector<Block> blocks;
  std::size_t p = 0;
  while (p + 4 <= a.size()) {
    const std::size_t size = a[p + 2] | a[p + 3] << 8;
    const std::size_t body = p + 4;
    std::size_t add = 0;
    bool compressed = false;
    if (a[body] == 1) {
      add = a[body + 3] | a[body + 4] << 8 | a[body + 5] << 16 | std::size_t{a[body + 6]} << 24;
      compressed = a[body + 23] != 0;
    }
    blocks.push_back({p, body + size, body + size + add, compressed});
    p = body + size + add;
  }
  return blocks;
}

const char* const kSingleVolumeSamples[] = {
    "unace1_onefile.ace", "unace1_Patch_comments.ace", "unace1_zdir.ace", "unace2_dir2.ace",
    "sharpcompress_Ace.store.ace", "sharpcompress_Ace.method1.ace",
    "sharpcompress_Ace.method2-solid.ace", "sflock_ace_plain.ace"};

bool Reports(const ExtractionLog& log, Result cause) {
  if (log.open == cause || log.end == cause) return true;
  for (const auto& e : log.entries) {
    if (e.result == cause) return true;
  }
  return false;
}

TEST(ace_damaged_input, TruncatedArchivesSayTruncated) {
  ACE_REQUIRE_SAMPLES();
  for (const char* name : kSingleVolumeSamples) {
    SCOPED_TRACE(name);
    const auto full = ReadWholeFile(SamplesDir() / name);
    const auto blocks = MapArchive(full);
    ASSERT_GE(blocks.size(), 2u);
    std::set<std::size_t> boundaries;
    for (const Block& b : blocks) boundaries.insert(b.data_end);
    const std::size_t step = std::max<std::size_t>(1, full.size() / 60);
    for (std::size_t cut = 1; cut < full.size(); cut += step) {
      SCOPED_TRACE(cut);
      MemoryVolumeSet volumes({std::vector<std::uint8_t>(full.begin(), full.begin() + cut)});
      const ExtractionLog log = ExtractAll(volumes);
      if (cut < blocks[0].data_end) {
        EXPECT_EQ(log.open, Result::NotAce);  // not even a whole main header
      } else if (boundaries.count(cut) == 0) {
        // No end marker exists, so only a cut inside a block is detectable.
        EXPECT_TRUE(Reports(log, Result::Truncated));
      }
      for (const auto& e : log.entries) {
        // Anything extracted completely before the cut is intact.
        if (e.result == Result::Ok) {
          EXPECT_EQ(e.bytes.size(), e.info.unpacked_size);
        }
      }
    }
  }
}

TEST(ace_damaged_input, FlippedBitsAreCaughtWhereTheyAre) {
  ACE_REQUIRE_SAMPLES();
  for (const char* name : kSingleVolumeSamples) {
    SCOPED_TRACE(name);
    const auto full = ReadWholeFile(SamplesDir() / name);
    const auto blocks = MapArchive(full);
    const std::size_t step = std::max<std::size_t>(1, full.size() / 150);
    for (std::size_t at = 0; at < full.size(); at += step) {
      SCOPED_TRACE(at);
      auto damaged = full;
      damaged[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
      MemoryVolumeSet volumes({damaged});
      const ExtractionLog log = ExtractAll(volumes);

      std::size_t block = 0;
      while (block + 1 < blocks.size() && at >= blocks[block].data_end) ++block;
      const Block& b = blocks[block];
      if (block == 0) {
        EXPECT_EQ(log.open, Result::NotAce);
        continue;
      }
      ASSERT_EQ(log.open, Result::Ok);
      const std::size_t entry = block - 1;  // the samples hold no recovery records
      ASSERT_GE(log.entries.size(), entry);
      for (std::size_t i = 0; i < entry; ++i) EXPECT_EQ(log.entries[i].result, Result::Ok) << i;
      if (at < b.data_start) {
        EXPECT_TRUE(log.end == Result::BadHeader || log.end == Result::Truncated) << Describe(log.end);
        EXPECT_EQ(log.entries.size(), entry);
        continue;
      }
      ASSERT_GT(log.entries.size(), entry);
      const Result r = log.entries[entry].result;
      if (!b.compressed) {
        EXPECT_EQ(r, Result::CrcMismatch);
      } else if (at + 4 < b.data_end) {
        // (the last word's padding bits may not matter)
        EXPECT_TRUE(r == Result::CorruptData || r == Result::CrcMismatch) << Describe(r);
      }
    }
  }
}

TEST(ace_damaged_input, NotAnArchiveAndMissingFirstVolume) {
  MemoryVolumeSet text({std::vector<std::uint8_t>(5000, 'x')});
  EXPECT_EQ(ExtractAll(text).open, Result::NotAce);
  MemoryVolumeSet empty({std::vector<std::uint8_t>{}});
  EXPECT_EQ(ExtractAll(empty).open, Result::NotAce);
  MemoryVolumeSet none;
  EXPECT_EQ(ExtractAll(none).open, Result::MissingVolume);
}

TEST(ace_damaged_input, ArchiveBehindAStubIsFound) {
  ACE_REQUIRE_SAMPLES();
  auto archive = ReadWholeFile(SamplesDir() / "sflock_ace_plain.ace");
  // A self-extractor stub that even contains the signature without a valid header.
  std::vector<std::uint8_t> stub(3000, 0x4D);
  const std::string fake = "**ACE**";
  std::copy(fake.begin(), fake.end(), stub.begin() + 100);
  stub.insert(stub.end(), archive.begin(), archive.end());
  MemoryVolumeSet volumes({stub});
  const ExtractionLog log = ExtractAll(volumes);
  ASSERT_EQ(log.open, Result::Ok);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].result, Result::Ok);
}

}  // namespace
}  // namespace orvex::ace::test
