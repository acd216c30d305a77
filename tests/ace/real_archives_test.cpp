// Every real sample archive decodes to the expected contents, or is refused for the right
// reason. The samples come from the original ACE tools, so passing here also proves the
// Huffman code order, the bit order and every sub-mode against real data.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ace_test_support.hpp"
#include "crc32.hpp"
#include "file_source.hpp"
#include "md5.hpp"

namespace orvex::ace::test {
namespace {

std::map<std::string, std::string> ReadMd5List(const std::filesystem::path& path) {
  std::map<std::string, std::string> list;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > 34) list[line.substr(34)] = line.substr(0, 32);
  }
  return list;
}

ExtractionLog ExtractSample(const std::string& name) {
  FileVolumeSet volumes(SamplesDir() / name);
  return ExtractAll(volumes);
}

// Archives with an MD5 list: every file entry must match, and no listed file may be missing.
struct Md5Case {
  const char* archive;
  const char* md5_list;
};

class ArchiveMatchesMd5List : public testing::TestWithParam<Md5Case> {};

TEST_P(ArchiveMatchesMd5List, EveryFileDecodesToItsListedDigest) {
  ACE_REQUIRE_SAMPLES();
  const Md5Case c = GetParam();
  const ExtractionLog log = ExtractSample(c.archive);
  ASSERT_EQ(log.open, Result::Ok);
  EXPECT_EQ(log.end, Result::EndOfArchive);
  auto expected = ReadMd5List(SamplesDir() / "expected" / c.md5_list);
  ASSERT_FALSE(expected.empty());
  std::size_t files = 0;
  for (const auto& e : log.entries) {
    if (e.info.is_directory) continue;
    ++files;
    const std::string name = SlashName(e.info.name);
    SCOPED_TRACE(name);
    EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
    EXPECT_EQ(e.bytes.size(), e.info.unpacked_size);
    ASSERT_TRUE(expected.count(name)) << "entry not in the expected list";
    EXPECT_EQ(Md5Hex(e.bytes), expected[name]);
  }
  EXPECT_EQ(files, expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    ace_real_archives, ArchiveMatchesMd5List,
    testing::Values(Md5Case{"unace1_onefile.ace", "unace1_onefile.md5"},
                    Md5Case{"unace1_Patch_comments.ace", "unace1_Patch.md5"},
                    Md5Case{"unace1_zdir.ace", "unace1_zdir.md5"},
                    Md5Case{"unace1_multivolume.ace", "unace1_multivolume.md5"},
                    Md5Case{"unace2_dir2.ace", "unace2_dir2.md5"}),
    [](const auto& info) {
      std::string n = info.param.md5_list;
      return n.substr(0, n.find('.'));
    });

// The same three files in every SharpCompress variant (stored, LZ77, blocked, solid, split).
struct KnownFile {
  const char* name;
  std::size_t size;
  std::uint32_t crc;
};

const KnownFile kSharpFiles[] = {
    {"exe\\test.exe", 45056, 0x304ef637},
    {"jpg\\test.jpg", 40372, 0xf777eb1c},
    {"Tect.txt.txt", 15498, 0x642e9f05},
    {"Tect.txt", 15498, 0x642e9f05},
};

class SharpCompressVariant : public testing::TestWithParam<const char*> {};

TEST_P(SharpCompressVariant, DecodesKnownFilesWithTheirCrc) {
  ACE_REQUIRE_SAMPLES();
  const ExtractionLog log = ExtractSample(GetParam());
  ASSERT_EQ(log.open, Result::Ok);
  EXPECT_EQ(log.end, Result::EndOfArchive);
  std::size_t matched = 0;
  for (const auto& e : log.entries) {
    if (e.info.is_directory) continue;
    SCOPED_TRACE(e.info.name);
    EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
    for (const KnownFile& k : kSharpFiles) {
      if (e.info.name != k.name) continue;
      ++matched;
      EXPECT_EQ(e.bytes.size(), k.size);
      EXPECT_EQ(Crc32(e.bytes), k.crc);
    }
  }
  EXPECT_GE(matched, 1u);
}

INSTANTIATE_TEST_SUITE_P(ace_real_archives, SharpCompressVariant,
                         testing::Values("sharpcompress_Ace.store.ace",
                                         "sharpcompress_Ace.store.split.ace",
                                         "sharpcompress_Ace.method1.ace",
                                         "sharpcompress_Ace.method1-solid.ace",
                                         "sharpcompress_Ace.method2.ace",
                                         "sharpcompress_Ace.method2-solid.ace"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& ch : n) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return n;
                         });

TEST(ace_real_archives, LargeStoredFileAndMinimalArchive) {
  ACE_REQUIRE_SAMPLES();
  const ExtractionLog large = ExtractSample("sharpcompress_Ace.store.largefile.ace");
  ASSERT_EQ(large.entries.size(), 1u);
  EXPECT_EQ(large.entries[0].result, Result::Ok);
  EXPECT_EQ(large.entries[0].bytes.size(), 152089u);
  EXPECT_EQ(Crc32(large.entries[0].bytes), 0x99ff8245u);

  const ExtractionLog plain = ExtractSample("sflock_ace_plain.ace");
  ASSERT_EQ(plain.entries.size(), 1u);
  EXPECT_EQ(plain.entries[0].info.name, "ace.txt");
  EXPECT_EQ(std::string(plain.entries[0].bytes.begin(), plain.entries[0].bytes.end()), "wow .ace");
}

TEST(ace_real_archives, DirectoriesAreListedAsDirectoryEntries) {
  ACE_REQUIRE_SAMPLES();
  const ExtractionLog log = ExtractSample("unace1_zdir.ace");
  std::ifstream in(SamplesDir() / "expected" / "unace1_zdir.dirs");
  std::set<std::string> expected;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) expected.insert(line);
  }
  std::set<std::string> dirs;
  for (const auto& e : log.entries) {
    if (e.info.is_directory) {
      dirs.insert(SlashName(e.info.name));
      EXPECT_EQ(e.result, Result::Ok);
      EXPECT_TRUE(e.bytes.empty());
    }
  }
  // Every expected directory is either its own entry or the parent of one.
  for (const std::string& d : expected) {
    bool seen = dirs.count(d) > 0;
    for (const auto& e : log.entries) seen = seen || SlashName(e.info.name).rfind(d + "/", 0) == 0;
    EXPECT_TRUE(seen) << d;
  }
}

TEST(ace_real_archives, EncryptedEntriesAreReportedNotDecoded) {
  ACE_REQUIRE_SAMPLES();
  for (const char* name : {"sharpcompress_Ace.encrypted.ace", "unace1_passwd.ace"}) {
    SCOPED_TRACE(name);
    const ExtractionLog log = ExtractSample(name);
    ASSERT_EQ(log.open, Result::Ok);
    EXPECT_EQ(log.end, Result::EndOfArchive);
    std::size_t encrypted = 0;
    for (const auto& e : log.entries) {
      if (e.info.is_directory) continue;
      EXPECT_TRUE(e.info.is_encrypted);
      EXPECT_EQ(e.result, Result::Encrypted);
      EXPECT_TRUE(e.bytes.empty());
      ++encrypted;
    }
    EXPECT_GE(encrypted, 1u);
  }
}

TEST(ace_real_archives, SplitEntryReportsItsFirstVolume) {
  ACE_REQUIRE_SAMPLES();
  const ExtractionLog log = ExtractSample("unace1_multivolume.ace");
  bool saw_split = false;
  for (const auto& e : log.entries) {
    if (e.info.name == "aclocal\\libtool.m4") {
      saw_split = true;
      EXPECT_TRUE(e.info.is_split);
      EXPECT_EQ(e.result, Result::Ok);
      EXPECT_EQ(e.bytes.size(), 306297u);
    }
  }
  EXPECT_TRUE(saw_split);
}

}  // namespace
}  // namespace orvex::ace::test
