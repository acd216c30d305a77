// unace.dll on the real sample archives (read in place from the shared samples folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "ace_fixture.hpp"

#include "dll_fixture_win.hpp"

namespace orvex::test {
namespace {

const std::string kSamples = ORVEX_SAMPLES_DIR_WIN;

struct PieceLog {
  std::vector<std::pair<std::string, int>> volumes;
  long long bytes = 0;
  int largest_piece = 0;
};
PieceLog g_pieces;

int __stdcall CountVolume(const char* path, int mode) {
  g_pieces.volumes.emplace_back(path, mode);
  return 1;
}

int __stdcall CountData(const void*, int size) {
  g_pieces.bytes += size;
  if (size > g_pieces.largest_piece) g_pieces.largest_piece = size;
  return 1;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

class UnaceSamples : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dll.loaded());
    if (!DirectoryExists(kSamples)) GTEST_SKIP() << "sample archives not found at " << kSamples;
    g_pieces = PieceLog{};
    dest = dir / "out\\";
  }

  struct Outcome {
    std::map<std::string, int> results;  // entry name -> process result
    std::map<std::string, int> sizes;    // entry name -> unpacked size
    std::map<std::string, AceHeaderRecord> headers;
    int last_read = -1;
    bool sizes_match_pieces = true;      // every entry's data reports added up to its size
  };

  Outcome Extract(const std::string& sample, int operation = ACE_EXTRACT) {
    Outcome outcome;
    const std::string path = kSamples + "\\" + sample;
    AceOpenRecord record = MakeOpenRecord(path.c_str(), CountVolume, CountData);
    AceHandle handle = dll.open(&record);
    EXPECT_EQ(record.OpenStatus, ACE_OPEN_OK) << sample;
    if (handle == nullptr) return outcome;
    AceHeaderRecord header;
    while ((outcome.last_read = dll.read(handle, &header)) == ACE_READ_OK) {
      const long long before = g_pieces.bytes;
      const int result = dll.process(handle, operation, dest.c_str());
      outcome.results[header.EntryName] = result;
      outcome.sizes[header.EntryName] = header.UnpackedSize;
      outcome.headers[header.EntryName] = header;
      if (result == ACE_OK && g_pieces.bytes - before != header.UnpackedSize) outcome.sizes_match_pieces = false;
    }
    dll.close(handle);
    return outcome;
  }

  // Compares the extracted files with a "md5  relative/path" list from the samples' expected/.
  void ExpectMd5List(const std::string& list) {
    std::ifstream in(kSamples + "\\expected\\" + list);
    ASSERT_TRUE(in) << list;
    std::string line;
    int files = 0;
    while (std::getline(in, line)) {
      if (line.size() < 35) continue;
      std::string relative = line.substr(34);
      for (char& c : relative) c = c == '/' ? '\\' : c;
      EXPECT_EQ(Md5OfFile(dest + relative), line.substr(0, 32)) << relative;
      ++files;
    }
    EXPECT_GT(files, 0);
  }

  static void ExpectAll(const Outcome& outcome, int expected) {
    EXPECT_FALSE(outcome.results.empty());
    for (const auto& [name, result] : outcome.results) EXPECT_EQ(result, expected) << name;
  }

  UnaceDll dll;
  ScratchDir dir;
  std::string dest;
};

TEST_F(UnaceSamples, RealArchivesExtractWithTheExpectedContent) {
  const std::pair<const char*, const char*> samples[] = {
      {"unace1_onefile.ace", "unace1_onefile.md5"},       {"unace1_Patch_comments.ace", "unace1_Patch.md5"},
      {"unace1_zdir.ace", "unace1_zdir.md5"},             {"unace2_dir2.ace", "unace2_dir2.md5"},
      {"unace1_multivolume.ace", "unace1_multivolume.md5"},
  };
  for (const auto& [archive, list] : samples) {
    SCOPED_TRACE(archive);
    const Outcome outcome = Extract(archive);
    ExpectAll(outcome, ACE_OK);
    EXPECT_EQ(outcome.last_read, ACE_READ_END);
    EXPECT_TRUE(outcome.sizes_match_pieces);
    ExpectMd5List(list);
  }
  // Empty directories of the archive exist after extraction.
  EXPECT_TRUE(DirectoryExists(dest + "zman\\man1\\emptydir"));
  EXPECT_TRUE(DirectoryExists(dest + "zman\\man1\\xx\\mmmmmm"));
  EXPECT_LE(g_pieces.largest_piece, 1 << 20);
}

// The times the headers list (what acetool l shows) are the times the extracted entries carry;
// the files' attributes are the recorded ones.
TEST_F(UnaceSamples, ExtractedEntriesCarryTheListedTimesAndAttributes) {
  for (const char* archive : {"unace1_zdir.ace", "unace2_dir2.ace", "unace1_multivolume.ace",
                              "sharpcompress_Ace.method2-solid.ace", "sflock_ace_plain.ace"}) {
    SCOPED_TRACE(archive);
    const Outcome outcome = Extract(archive);
    ExpectAll(outcome, ACE_OK);
    for (const auto& [name, header] : outcome.headers) {
      ASSERT_TRUE(ace::DecodeDosTime(header.FileTime).has_value()) << name;
      EXPECT_EQ(LocalModified(dest + name), ace::DecodeDosTime(header.FileTime)) << name;
      if ((header.EntryFlags & ACE_ENTRY_DIRECTORY) == 0) {
        EXPECT_EQ(RestoredAttributesOf(dest + name), Restorable(header.Attributes)) << name;
      }
    }
  }
}

TEST_F(UnaceSamples, StoredCompressedAndSolidVariantsGiveTheSameFiles) {
  for (const char* archive : {"sharpcompress_Ace.store.ace", "sharpcompress_Ace.method1.ace",
                              "sharpcompress_Ace.method1-solid.ace", "sharpcompress_Ace.method2.ace",
                              "sharpcompress_Ace.method2-solid.ace"}) {
    SCOPED_TRACE(archive);
    const Outcome outcome = Extract(archive);
    ExpectAll(outcome, ACE_OK);
    EXPECT_EQ(ReadBytes(dest + "exe\\test.exe").size(), 45056u);
    EXPECT_EQ(ReadBytes(dest + "jpg\\test.jpg").size(), 40372u);
    EXPECT_EQ(ReadBytes(dest + "Tect.txt.txt").size(), 15498u);
  }
}

TEST_F(UnaceSamples, EveryVolumeIsAnnouncedInOrderAndPiecesAddUp) {
  const Outcome outcome = Extract("unace1_multivolume.ace", ACE_TEST);
  ExpectAll(outcome, ACE_OK);
  ASSERT_EQ(g_pieces.volumes.size(), 3u);
  const char* names[] = {"unace1_multivolume.ace", "unace1_multivolume.c00", "unace1_multivolume.c01"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(FileName(g_pieces.volumes[i].first), names[i]);
    EXPECT_EQ(g_pieces.volumes[i].second, 1);
  }
  EXPECT_TRUE(outcome.sizes_match_pieces);
  EXPECT_EQ(outcome.sizes.at("aclocal\\libtool.m4"), 306297);
  EXPECT_FALSE(DirectoryExists(dir / "out")) << "testing writes nothing";
}

TEST_F(UnaceSamples, SolidEntriesPassedOverStillLetLaterOnesDecode) {
  const std::string path = kSamples + "\\sharpcompress_Ace.method1-solid.ace";
  AceOpenRecord record = MakeOpenRecord(path.c_str());
  AceHandle handle = dll.open(&record);
  ASSERT_NE(handle, nullptr);
  AceHeaderRecord header;
  std::string last;
  while (dll.read(handle, &header) == ACE_READ_OK) last = header.EntryName;  // none processed
  dll.close(handle);

  handle = dll.open(&record);
  ASSERT_NE(handle, nullptr);
  while (dll.read(handle, &header) == ACE_READ_OK) {
    if (last == header.EntryName) {
      EXPECT_EQ(dll.process(handle, ACE_EXTRACT, dest.c_str()), ACE_OK) << last;
    }
  }
  dll.close(handle);
  EXPECT_EQ(ListTree(dir / "out").size(), 1u + static_cast<size_t>(std::count(last.begin(), last.end(), '\\')));
}

TEST_F(UnaceSamples, EncryptedEntriesAreReportedAndNotWritten) {
  for (const char* archive : {"sharpcompress_Ace.encrypted.ace", "unace1_passwd.ace"}) {
    SCOPED_TRACE(archive);
    const Outcome outcome = Extract(archive);
    int encrypted = 0;
    for (const auto& [name, result] : outcome.results) {
      // Directory entries are never encrypted; every file is.
      EXPECT_EQ(result, outcome.sizes.at(name) == 0 ? ACE_OK : ACE_ENCRYPTED) << name;
      encrypted += result == ACE_ENCRYPTED;
    }
    EXPECT_GT(encrypted, 0);
  }
  for (const std::string& name : ListTree(dir / "out")) EXPECT_TRUE(DirectoryExists(dest + name)) << name;
}

TEST_F(UnaceSamples, AttackSamplesWriteNothingOutsideTheDestination) {
  const std::string sentinel = dir / "sentinel.txt";
  WriteBytes(sentinel, {'s'});
  // The proof of concept pairs its hostile member with an ordinary one, which extracts.
  const Outcome cve = Extract("crafted_cve-2018-20250_poc.ace");
  const std::string hostile = "c:\\c:\\c2\\demo123\\demo2.txt";
  ASSERT_EQ(cve.results.count(hostile), 1u);
  for (const auto& [name, result] : cve.results) EXPECT_EQ(result, name == hostile ? ACE_CANNOT_CREATE : ACE_OK) << name;
  const Outcome traversal = Extract("crafted_dirtraversal1.ace");
  ExpectAll(traversal, ACE_CANNOT_CREATE);

  // The fuzzed sample may fail anywhere; it must fail cleanly.
  const std::string fuzzed = kSamples + "\\crafted_out_of_bounds.ace";
  AceOpenRecord record = MakeOpenRecord(fuzzed.c_str());
  AceHandle handle = dll.open(&record);
  if (handle != nullptr) {
    AceHeaderRecord header;
    for (int i = 0; i < 100 && dll.read(handle, &header) == ACE_READ_OK; ++i) dll.process(handle, ACE_EXTRACT, dest.c_str());
    dll.close(handle);
  }
  EXPECT_EQ(ReadBytes(sentinel), Bytes{'s'});
  for (const std::string& name : ListTree(dir.path())) {
    EXPECT_TRUE(name == "sentinel.txt" || name == "out" || name.rfind("out\\", 0) == 0) << name;
  }
  EXPECT_FALSE(FileExists("C:\\c2\\demo123\\demo2.txt"));
  EXPECT_FALSE(DirectoryExists("C:\\c2"));
}

}  // namespace
}  // namespace orvex::test
