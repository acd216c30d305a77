// Blocks other than plain file headers: recovery records and unknown block types are passed
// over by their declared payload size, and 64-bit file headers are read like 32-bit ones.
#include <gtest/gtest.h>

#include "ace_test_support.hpp"
#include "crc32.hpp"
#include "header_format.hpp"
#include "memory_io.hpp"

namespace orvex::ace::test {
namespace {

void Le(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0);
}

// A block from its body (HEAD_TYPE onwards): HEAD_CRC and HEAD_SIZE in front, payload after.
void AddBlock(std::vector<std::uint8_t>& archive, const std::vector<std::uint8_t>& body,
              const std::vector<std::uint8_t>& payload = {}) {
  Le(archive, HeaderCrc16(body), 2);
  Le(archive, body.size(), 2);
  archive.insert(archive.end(), body.begin(), body.end());
  archive.insert(archive.end(), payload.begin(), payload.end());
}

TEST(ace_archive_blocks, RecoveryUnknownAndWideHeaders) {
  MainHeader main;
  std::vector<std::uint8_t> archive = BuildMainHeader(main);

  // Recovery record (type 2): 32-bit ADDSIZE, then its own fields; 12 payload bytes.
  std::vector<std::uint8_t> recovery = {kRecovery32, 0x01, 0x00};
  Le(recovery, 12, 4);
  recovery.insert(recovery.end(), std::begin(kSignature), std::end(kSignature));
  Le(recovery, 0, 4 + 4 + 4 + 2);
  AddBlock(archive, recovery, std::vector<std::uint8_t>(12, 0xEE));

  // A file header with 64-bit sizes (type 3, flag 0x0004), holding "wide" stored.
  const std::string wide_text = "sixty-four bit sizes";
  std::vector<std::uint8_t> wide = {kFileHeader64, 0x05, 0x00};
  Le(wide, wide_text.size(), 8);  // packed
  Le(wide, wide_text.size(), 8);  // original
  Le(wide, 0, 4);                 // time
  Le(wide, 0x20, 4);              // attributes
  Le(wide, Crc32({reinterpret_cast<const std::uint8_t*>(wide_text.data()), wide_text.size()}), 4);
  Le(wide, 0, 1 + 1 + 2 + 2);     // stored, quality, parameters, reserved
  Le(wide, 4, 2);
  for (char ch : std::string("wide")) wide.push_back(static_cast<std::uint8_t>(ch));
  AddBlock(archive, wide, std::vector<std::uint8_t>(wide_text.begin(), wide_text.end()));

  // An unknown block type with a 64-bit ADDSIZE.
  std::vector<std::uint8_t> unknown = {9, 0x05, 0x00};
  Le(unknown, 5, 8);
  AddBlock(archive, unknown, std::vector<std::uint8_t>(5, 0x2A));

  FileHeader plain;
  plain.name = "plain";
  plain.packed_size = 1;
  plain.original_size = 1;
  plain.crc32 = Crc32(std::vector<std::uint8_t>{'p'});
  const auto plain_header = BuildFileHeader(plain);
  archive.insert(archive.end(), plain_header.begin(), plain_header.end());
  archive.push_back('p');

  MemoryVolumeSet volumes({archive});
  const ExtractionLog log = ExtractAll(volumes);
  ASSERT_EQ(log.open, Result::Ok);
  EXPECT_EQ(log.end, Result::EndOfArchive);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].info.name, "wide");
  EXPECT_EQ(log.entries[0].result, Result::Ok);
  EXPECT_EQ(std::string(log.entries[0].bytes.begin(), log.entries[0].bytes.end()), wide_text);
  EXPECT_EQ(log.entries[1].info.name, "plain");
  EXPECT_EQ(log.entries[1].result, Result::Ok);
}

TEST(ace_archive_blocks, HeaderShorterThanItsFieldsIsBroken) {
  // A file header whose HEAD_SIZE ends inside the fixed fields (the old heap overflow), and one
  // whose name runs past HEAD_SIZE: both have valid CRCs.
  for (std::size_t cut : {std::size_t{20}, std::size_t{33}}) {
    SCOPED_TRACE(cut);
    MainHeader main;
    std::vector<std::uint8_t> archive = BuildMainHeader(main);
    FileHeader f;
    f.name = "name";
    const auto full = BuildFileHeader(f);
    const std::vector<std::uint8_t> body(full.begin() + 4, full.begin() + 4 + cut);
    AddBlock(archive, body);
    MemoryVolumeSet volumes({archive});
    const ExtractionLog log = ExtractAll(volumes);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(log.end, Result::BadHeader);
  }
}

}  // namespace
}  // namespace orvex::ace::test
