// How entries reach the sink: in pieces of at most 64 KiB, stopped by the sink's own cause,
// and in a solid archive with skipped and failed entries handled as the format requires.
#include <gtest/gtest.h>

#include "ace_test_support.hpp"
#include "ace_writer.hpp"
#include "memory_io.hpp"

namespace orvex::ace::test {
namespace {

class PieceSink : public ByteSink {
 public:
  explicit PieceSink(int fail_on_piece = -1, Result failure = Result::Cancelled)
      : fail_on_(fail_on_piece), failure_(failure) {}
  Result Write(std::span<const std::uint8_t> data) override {
    if (pieces == fail_on_) return failure_;
    ++pieces;
    largest = std::max(largest, data.size());
    total += data.size();
    return Result::Ok;
  }
  int pieces = 0;
  std::size_t largest = 0;
  std::size_t total = 0;

 private:
  int fail_on_;
  Result failure_;
};

std::vector<std::uint8_t> Pattern(std::size_t n, unsigned salt) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>((i % 251) * salt + (i >> 10));
  return v;
}

std::vector<std::uint8_t> ThreeEntryArchive(bool solid, bool compress) {
  MemoryVolumeTarget target;
  WriterOptions options;
  options.solid = solid;
  options.compress = compress;
  Writer writer(target, options);
  EXPECT_EQ(writer.AddFile("a", Pattern(300000, 3)), Result::Ok);
  EXPECT_EQ(writer.AddFile("b", Pattern(100000, 5)), Result::Ok);
  EXPECT_EQ(writer.AddFile("c", Pattern(100000, 3)), Result::Ok);
  EXPECT_EQ(writer.Finish(), Result::Ok);
  return target.volumes.at(0);
}

TEST(ace_extract_sink, DataArrivesInPiecesOfAtMost64KiB) {
  for (bool compress : {false, true}) {
    MemoryVolumeSet volumes({ThreeEntryArchive(false, compress)});
    Reader reader(volumes);
    ASSERT_EQ(reader.Open(), Result::Ok);
    EntryInfo entry;
    ASSERT_EQ(reader.NextEntry(entry), Result::Ok);
    PieceSink sink;
    ASSERT_EQ(reader.Extract(sink), Result::Ok);
    EXPECT_EQ(sink.total, 300000u);
    EXPECT_LE(sink.largest, 65536u);
    EXPECT_GE(sink.pieces, 5);
  }
}

TEST(ace_extract_sink, SinkFailureStopsTheEntryWithItsCause) {
  for (Result failure : {Result::Cancelled, Result::DiskFull, Result::WriteError}) {
    MemoryVolumeSet volumes({ThreeEntryArchive(false, true)});
    Reader reader(volumes);
    ASSERT_EQ(reader.Open(), Result::Ok);
    EntryInfo entry;
    ASSERT_EQ(reader.NextEntry(entry), Result::Ok);
    PieceSink failing(2, failure);
    EXPECT_EQ(reader.Extract(failing), failure);
    // The archive itself is fine: the next entry still extracts.
    ASSERT_EQ(reader.NextEntry(entry), Result::Ok);
    EXPECT_EQ(entry.name, "b");
    VectorSink sink;
    EXPECT_EQ(reader.Extract(sink), Result::Ok);
    EXPECT_TRUE(sink.bytes == Pattern(100000, 5));
  }
}

TEST(ace_extract_sink, SolidEntriesCanBeSkippedButAreStillDecoded) {
  MemoryVolumeSet volumes({ThreeEntryArchive(true, true)});
  Reader reader(volumes);
  ASSERT_EQ(reader.Open(), Result::Ok);
  EntryInfo entry;
  ASSERT_EQ(reader.NextEntry(entry), Result::Ok);
  ASSERT_EQ(reader.NextEntry(entry), Result::Ok);  // skips "a"
  ASSERT_EQ(reader.NextEntry(entry), Result::Ok);  // skips "b"
  VectorSink sink;
  ASSERT_EQ(reader.Extract(sink), Result::Ok);     // "c" copies from "a"
  EXPECT_TRUE(sink.bytes == Pattern(100000, 3));
  EXPECT_EQ(reader.Extract(sink), Result::InvalidArgument);  // once per entry
}

TEST(ace_extract_sink, FailedSolidEntryBreaksTheOnesAfterIt) {
  auto archive = ThreeEntryArchive(true, true);
  // Damage the middle of the first entry's data: its header follows the 31-byte main header
  // and is 36 bytes long; PACK_SIZE is at its offset 7.
  const std::size_t packed = archive[31 + 7] | archive[31 + 8] << 8 | archive[31 + 9] << 16;
  ASSERT_GT(packed, 16u);
  archive[31 + 36 + packed / 2] ^= 0x10;
  MemoryVolumeSet volumes({archive});
  const ExtractionLog log = ExtractAll(volumes);
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_TRUE(log.entries[0].result == Result::CorruptData || log.entries[0].result == Result::CrcMismatch);
  EXPECT_EQ(log.entries[1].result, Result::SolidBroken);
  EXPECT_EQ(log.entries[2].result, Result::SolidBroken);
  EXPECT_EQ(log.end, Result::EndOfArchive);
}

TEST(ace_extract_sink, EncryptedSolidEntryBreaksTheChainButNotTheListing) {
  auto archive = ThreeEntryArchive(true, true);
  // Mark the first entry encrypted (flag 0x4000) and fix its header CRC.
  const std::size_t header = 31;
  archive[header + 6] |= 0x40;
  const std::size_t size = archive[header + 2] | archive[header + 3] << 8;
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= archive[header + 4 + i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  archive[header] = static_cast<std::uint8_t>(crc);
  archive[header + 1] = static_cast<std::uint8_t>(crc >> 8);
  MemoryVolumeSet volumes({archive});
  const ExtractionLog log = ExtractAll(volumes);
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_EQ(log.entries[0].result, Result::Encrypted);
  EXPECT_EQ(log.entries[1].result, Result::SolidBroken);
}

}  // namespace
}  // namespace orvex::ace::test
