// unace.dll: extraction results, callbacks and safety, on archives built by the test.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "ace_fixture.hpp"
#include "dll_fixture_win.hpp"

namespace orvex::test {
namespace {

// What the callbacks saw; the DLL's callbacks carry no context, so the record is global.
struct CallbackLog {
  std::vector<std::pair<std::string, int>> volumes;
  std::vector<int> pieces;
  int stop_volume_at = -1;  // index of the volume announcement answered with 0
  int stop_data_at = -1;    // index of the data report answered with 0
  std::size_t pieces_at_volume_stop = 0;  // data reports made before the volume stop
};
CallbackLog g_log;

int __stdcall LogVolume(const char* path, int mode) {
  g_log.volumes.emplace_back(path, mode);
  const bool stop = static_cast<int>(g_log.volumes.size()) - 1 == g_log.stop_volume_at;
  if (stop) g_log.pieces_at_volume_stop = g_log.pieces.size();
  return stop ? 0 : 1;
}

int __stdcall LogData(const void*, int size) {
  g_log.pieces.push_back(size);
  return static_cast<int>(g_log.pieces.size()) - 1 == g_log.stop_data_at ? 0 : 1;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

class UnaceExtract : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dll.loaded());
    g_log = CallbackLog{};
    dest = dir / "out\\";
  }

  // Opens `archive` with the logging callbacks; fails the test when it does not open.
  AceHandle Open(const std::string& archive) {
    AceOpenRecord record = MakeOpenRecord(archive.c_str(), LogVolume, LogData);
    AceHandle handle = dll.open(&record);
    EXPECT_EQ(record.OpenStatus, ACE_OPEN_OK) << archive;
    return handle;
  }

  // Extracts every entry; returns each entry's process result, stops at the first read failure.
  std::vector<int> ExtractAll(const std::string& archive, int* last_read = nullptr) {
    std::vector<int> results;
    AceHandle handle = Open(archive);
    if (handle == nullptr) return results;
    AceHeaderRecord header;
    int read;
    while ((read = dll.read(handle, &header)) == ACE_READ_OK) results.push_back(dll.process(handle, ACE_EXTRACT, dest.c_str()));
    if (last_read != nullptr) *last_read = read;
    dll.close(handle);
    return results;
  }

  std::string WriteArchive(const std::string& name, const Bytes& bytes) {
    const std::string path = dir / name;
    WriteBytes(path, bytes);
    return path;
  }

  UnaceDll dll;
  ScratchDir dir;
  std::string dest;
};

TEST_F(UnaceExtract, CreatesTheDestinationDirectoriesAndFiles) {
  const Bytes big = PatternBytes(200000, 3);
  const std::string archive = WriteArchive("tree.ace", BuildArchive({
      {"docs", {}, true},
      {"docs\\empty dir", {}, true},
      {"docs/deep\\er\\readme.txt", PatternBytes(5000)},
      {"data.bin", big},
      {"empty.txt", {}},
  }));
  int last_read = -1;
  EXPECT_EQ(ExtractAll(archive, &last_read), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(last_read, ACE_READ_END);
  EXPECT_EQ(ListTree(dir / "out"), (std::vector<std::string>{"data.bin", "docs", "docs\\deep", "docs\\deep\\er",
                                                             "docs\\deep\\er\\readme.txt", "docs\\empty dir",
                                                             "empty.txt"}));
  EXPECT_EQ(ReadBytes(dest + "data.bin"), big);
  EXPECT_EQ(ReadBytes(dest + "docs\\deep\\er\\readme.txt"), PatternBytes(5000));

  // Reports of at most 1 MiB that add up to each file, in order.
  int sum = 0;
  for (int piece : g_log.pieces) {
    EXPECT_GT(piece, 0);
    EXPECT_LE(piece, 1 << 20);
    sum += piece;
  }
  EXPECT_EQ(sum, 205000);
  ASSERT_EQ(g_log.volumes.size(), 1u);
  EXPECT_EQ(g_log.volumes[0], std::make_pair(archive, 1));
}

TEST_F(UnaceExtract, DestinationWithoutTrailingSeparatorIsADirectoryToo) {
  const std::string archive = WriteArchive("a.ace", BuildArchive({{"f.txt", PatternBytes(10)}}));
  dest = dir / "plain";
  EXPECT_EQ(ExtractAll(archive), std::vector<int>{0});
  EXPECT_TRUE(FileExists(dir / "plain\\f.txt"));
}

// The setup program's workspace is named like "orx1A2." (a temporary name less "tmp"); Windows
// drops the trailing period of a path component, and so must the extraction into it.
TEST_F(UnaceExtract, DestinationEndingInAPeriodIsUsedAsWindowsNamesIt) {
  const std::string archive = WriteArchive("w.ace", BuildArchive({{"setup.ini", PatternBytes(10)}, {"sub\\m.mod", PatternBytes(20)}}));
  dest = dir / "orx1A2.\\";
  EXPECT_EQ(ExtractAll(archive), (std::vector<int>{0, 0}));
  EXPECT_EQ(ReadBytes(dir / "orx1A2\\setup.ini"), PatternBytes(10));
  EXPECT_EQ(ReadBytes(dir / "orx1A2.\\sub\\m.mod"), PatternBytes(20));
}

TEST_F(UnaceExtract, ReplacesExistingFilesButNotReadOnlyOnesOrDirectories) {
  const std::string archive = WriteArchive("a.ace", BuildArchive({{"new.txt", PatternBytes(100, 1)},
                                                                   {"ro.txt", PatternBytes(100, 2)},
                                                                   {"isdir", PatternBytes(100, 3)}}));
  CreateDirectoryA((dir / "out").c_str(), nullptr);
  WriteBytes(dest + "new.txt", Bytes(5000, 'o'));
  WriteBytes(dest + "ro.txt", Bytes(7, 'r'));
  SetFileAttributesA((dest + "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  CreateDirectoryA((dest + "isdir").c_str(), nullptr);

  EXPECT_EQ(ExtractAll(archive), (std::vector<int>{ACE_OK, ACE_CANNOT_OVERWRITE, ACE_CANNOT_OVERWRITE}));
  EXPECT_EQ(ReadBytes(dest + "new.txt"), PatternBytes(100, 1));
  EXPECT_EQ(ReadBytes(dest + "ro.txt"), Bytes(7, 'r'));
  EXPECT_TRUE(DirectoryExists(dest + "isdir"));
  // No temporary file is left behind by the refused replacements.
  EXPECT_EQ(ListTree(dir / "out"), (std::vector<std::string>{"isdir", "new.txt", "ro.txt"}));
}

// Each entry comes out with the time and attributes its header records: directories once
// their contents are written, never read-only (a folder-customisation hint on Windows); a
// damaged time leaves the time of extraction. A file made read-only so is not replaced by a
// second extraction, the others are.
TEST_F(UnaceExtract, RecordedTimesAndAttributesAreGivenBack) {
  const auto member = [](const char* name, bool directory, std::uint32_t dos_time, std::uint32_t attributes) {
    FixtureMember m{name, directory ? Bytes{} : PatternBytes(100)};
    m.directory = directory;
    m.dos_time = dos_time;
    m.attributes = attributes;
    return m;
  };
  const std::uint32_t kIn2000 = 0x298A686F;  // 2000-12-10 13:03:30
  const std::uint32_t kIn2016 = 0x49240C4C;  // 2016-09-04 01:34:24
  const std::string archive = WriteArchive("stamped.ace", BuildArchive({
      member("folder", true, kIn2000, 0x10 | 0x02 | 0x01),
      member("folder\\plain.txt", false, kIn2016, 0x20),
      member("folder\\locked.txt", false, kFixtureDosTime, 0x298A0021),  // DOS garbage in the high word
      member("hidden.sys", false, kIn2016, 0x06),
      member("bare.txt", false, kIn2016, 0),
      member("damaged.txt", false, 0, 0x20),
  }));
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  EXPECT_EQ(ExtractAll(archive), std::vector<int>(6, ACE_OK));

  const struct {
    const char* name;
    std::uint32_t dos_time;
    DWORD attributes;
  } expected[] = {
      {"folder", kIn2000, FILE_ATTRIBUTE_HIDDEN},
      {"folder\\plain.txt", kIn2016, FILE_ATTRIBUTE_ARCHIVE},
      {"folder\\locked.txt", kFixtureDosTime, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
      {"hidden.sys", kIn2016, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
      {"bare.txt", kIn2016, 0},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(LocalModified(dest + e.name), ace::DecodeDosTime(e.dos_time)) << e.name;
    EXPECT_EQ(RestoredAttributesOf(dest + e.name), Restorable(e.attributes)) << e.name;
  }
  const std::optional<ace::CivilTime> damaged = LocalModified(dest + "damaged.txt");
  ASSERT_TRUE(damaged.has_value());
  EXPECT_EQ(damaged->year, now.wYear) << "a damaged time leaves the time of extraction";
  EXPECT_EQ(damaged->month, now.wMonth);

  EXPECT_EQ(ExtractAll(archive), (std::vector<int>{ACE_OK, ACE_OK, ACE_CANNOT_OVERWRITE, ACE_OK, ACE_OK, ACE_OK}));
  EXPECT_EQ(ReadBytes(dest + "folder\\locked.txt"), PatternBytes(100));
}

TEST_F(UnaceExtract, CrcErrorDeletesTheOutputAndKeepsAnOlderFile) {
  const std::string archive = WriteArchive("crc.ace", BuildArchive({{"bad.bin", PatternBytes(150000), false, false, 0xDEADBEEF},
                                                                     {"kept.txt", PatternBytes(10), false, false, 0x1},
                                                                     {"good.txt", PatternBytes(20)}}));
  CreateDirectoryA((dir / "out").c_str(), nullptr);
  WriteBytes(dest + "kept.txt", Bytes(3, 'k'));
  EXPECT_EQ(ExtractAll(archive), (std::vector<int>{ACE_CRC_ERROR, ACE_CRC_ERROR, ACE_OK}));
  EXPECT_EQ(ListTree(dir / "out"), (std::vector<std::string>{"good.txt", "kept.txt"}));
  EXPECT_EQ(ReadBytes(dest + "kept.txt"), Bytes(3, 'k'));
}

TEST_F(UnaceExtract, TruncatedArchiveEndsWithAReadError) {
  Bytes bytes = BuildArchive({{"whole.txt", PatternBytes(500)}, {"cut.bin", PatternBytes(5000)}});
  bytes.resize(bytes.size() - 10);
  const std::string archive = WriteArchive("cut.ace", bytes);
  int last_read = -1;
  EXPECT_EQ(ExtractAll(archive, &last_read), std::vector<int>{ACE_OK});
  EXPECT_EQ(last_read, ACE_READ_ERROR);
  EXPECT_EQ(ListTree(dir / "out"), std::vector<std::string>{"whole.txt"});
}

TEST_F(UnaceExtract, EncryptedAndUnknownMethodsAreReportedWithoutOutput) {
  FixtureMember encrypted{"secret\\x.txt", PatternBytes(64)};
  encrypted.encrypted = true;
  FixtureMember unknown{"odd\\y.txt", PatternBytes(64)};
  unknown.method = 9;
  const std::string archive = WriteArchive("e.ace", BuildArchive({encrypted, unknown, {"z.txt", PatternBytes(8)}}));
  EXPECT_EQ(ExtractAll(archive), (std::vector<int>{ACE_ENCRYPTED, ACE_NOT_ACE_DATA, ACE_OK}));
  EXPECT_FALSE(DirectoryExists(dest + "secret"));
  EXPECT_FALSE(FileExists(dest + "odd\\y.txt"));
}

TEST_F(UnaceExtract, DataCallbackAnsweringZeroStopsAndDeletesTheOutput) {
  const std::string archive = WriteArchive("s.ace", BuildArchive({{"big.bin", PatternBytes(3u << 20)}, {"next.txt", PatternBytes(5)}}));
  g_log.stop_data_at = 1;
  AceHandle handle = Open(archive);
  AceHeaderRecord header;
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_EQ(dll.process(handle, ACE_EXTRACT, dest.c_str()), ACE_STOPPED);
  EXPECT_EQ(g_log.pieces.size(), 2u) << "no data report after the stop";
  EXPECT_EQ(ListTree(dir / "out"), std::vector<std::string>{});
  // The stop ends that entry only: the next one still extracts.
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_EQ(dll.process(handle, ACE_EXTRACT, dest.c_str()), ACE_OK);
  dll.close(handle);
}

TEST_F(UnaceExtract, VolumesAreAnnouncedAsReadingReachesThem) {
  const Bytes split_data = PatternBytes(100000, 5);
  const std::vector<Bytes> volumes = BuildSplitArchive({"first.txt", PatternBytes(300)}, {"dir\\split.bin", split_data}, 40000);
  const std::string archive = WriteArchive("set.ace", volumes[0]);
  WriteArchive("set.c00", volumes[1]);

  AceHandle handle = Open(archive);
  EXPECT_TRUE(g_log.volumes.empty()) << "no callback inside ACEOpenArchive";
  AceHeaderRecord header;
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  ASSERT_EQ(g_log.volumes.size(), 1u) << "the first volume is announced too";
  EXPECT_EQ(g_log.volumes[0], std::make_pair(archive, 1));
  EXPECT_EQ(dll.process(handle, ACE_EXTRACT, dest.c_str()), ACE_OK);
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_STREQ(header.EntryName, "dir\\split.bin");
  EXPECT_EQ(header.UnpackedSize, 100000);
  EXPECT_EQ(header.UnpackedSizeLow, 100000u);
  EXPECT_EQ(header.UnpackedSizeHigh, 0u);
  EXPECT_EQ(dll.process(handle, ACE_EXTRACT, dest.c_str()), ACE_OK);
  EXPECT_EQ(dll.read(handle, &header), ACE_READ_END);
  dll.close(handle);

  ASSERT_EQ(g_log.volumes.size(), 2u);
  EXPECT_EQ(FileName(g_log.volumes[1].first), "set.c00");
  EXPECT_EQ(g_log.volumes[1].second, 1);
  EXPECT_EQ(ReadBytes(dest + "dir\\split.bin"), split_data);
}

TEST_F(UnaceExtract, MissingVolumeIsAnnouncedWithModeZeroAndFails) {
  const std::vector<Bytes> volumes = BuildSplitArchive({"first.txt", PatternBytes(300)}, {"split.bin", PatternBytes(100000)}, 40000);
  const std::string archive = WriteArchive("lost.ace", volumes[0]);  // lost.c00 is not there

  std::vector<int> results = ExtractAll(archive);
  ASSERT_GE(results.size(), 2u);
  EXPECT_EQ(results[0], ACE_OK);
  EXPECT_EQ(results[1], ACE_CANNOT_CREATE);
  ASSERT_EQ(g_log.volumes.size(), 2u);
  EXPECT_EQ(FileName(g_log.volumes[1].first), "lost.c00");
  EXPECT_EQ(g_log.volumes[1].second, 0);
  EXPECT_FALSE(FileExists(dest + "split.bin"));
}

// The data gathered before the missing volume is neither written nor reported once the
// callback's answer stopped the library: the caller's window sees no further callback.
TEST_F(UnaceExtract, AfterAStopAtTheMissingVolumeNothingMoreIsReported) {
  const std::vector<Bytes> volumes = BuildSplitArchive({"first.txt", PatternBytes(300)}, {"split.bin", PatternBytes(100000)}, 40000);
  const std::string archive = WriteArchive("lost.ace", volumes[0]);
  g_log.stop_volume_at = 1;  // the missing volume's announcement
  int last_read = -1;
  const std::vector<int> results = ExtractAll(archive, &last_read);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], ACE_OK);
  EXPECT_NE(results[1], ACE_OK);
  ASSERT_EQ(g_log.volumes.size(), 2u);
  EXPECT_EQ(g_log.volumes[1].second, 0);
  EXPECT_EQ(g_log.pieces.size(), g_log.pieces_at_volume_stop) << "a report came after the stop";
  EXPECT_FALSE(FileExists(dest + "split.bin"));
}

TEST_F(UnaceExtract, VolumeCallbackAnsweringZeroStopsReading) {
  const std::string archive = WriteArchive("v.ace", BuildArchive({{"x.txt", PatternBytes(10)}}));
  g_log.stop_volume_at = 0;
  AceHandle handle = Open(archive);
  AceHeaderRecord header;
  EXPECT_EQ(dll.read(handle, &header), ACE_STOPPED);
  EXPECT_EQ(dll.read(handle, &header), ACE_STOPPED) << "the stop is final";
  dll.close(handle);
}

TEST_F(UnaceExtract, TestAndSkipWriteNothing) {
  const std::string archive = WriteArchive("t.ace", BuildArchive({{"a.txt", PatternBytes(70000)},
                                                                  {"b.txt", PatternBytes(10), false, false, 0x5},
                                                                  {"c.txt", PatternBytes(10)}}));
  AceHandle handle = Open(archive);
  AceHeaderRecord header;
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_EQ(dll.process(handle, ACE_TEST, nullptr), ACE_OK);
  ASSERT_FALSE(g_log.pieces.empty());
  EXPECT_EQ(std::accumulate(g_log.pieces.begin(), g_log.pieces.end(), 0), 70000);
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_EQ(dll.process(handle, ACE_TEST, nullptr), ACE_CRC_ERROR);
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_EQ(dll.process(handle, ACE_SKIP, nullptr), ACE_OK);
  EXPECT_EQ(dll.process(handle, ACE_SKIP, nullptr), ACE_BAD_HANDLE) << "each entry is processed once";
  dll.close(handle);
  EXPECT_FALSE(DirectoryExists(dir / "out"));
}

// Hostile names are refused with 5 and nothing is written anywhere: not in the destination,
// not next to it (where a sentinel file must keep its content), not at the drive's root.
TEST_F(UnaceExtract, HostileNamesAreRefusedAndNothingIsWritten) {
  const std::vector<std::string> hostile = {
      "..\\sentinel.txt",       "..\\escaped.txt",  "a\\..\\..\\escaped.txt", "../escaped.txt",
      "\\escaped_root.txt",     "/escaped_root.txt", "C:\\escaped_c.txt",     "c:\\c:\\escaped_c.txt",
      "C:C:../escaped.txt",     "\\\\server\\share\\x.txt", "\\\\?\\C:\\escaped_c.txt", "con",
      "NUL.txt",                "dir\\com1.log",    "trailing.",             "space ",
      "ctl\x01.txt",            "ads.txt:stream",   "what?.txt"};
  std::vector<FixtureMember> members;
  for (const std::string& name : hostile) members.push_back({name, PatternBytes(50)});
  const std::string archive = WriteArchive("evil.ace", BuildArchive(members));
  const std::string sentinel = dir / "sentinel.txt";
  WriteBytes(sentinel, Bytes(4, 's'));
  const std::vector<std::string> before = ListTree(dir.path());

  int last_read = -1;
  const std::vector<int> results = ExtractAll(archive, &last_read);
  EXPECT_EQ(results, std::vector<int>(hostile.size(), ACE_CANNOT_CREATE));
  EXPECT_EQ(last_read, ACE_READ_END);
  EXPECT_EQ(ReadBytes(sentinel), Bytes(4, 's'));
  EXPECT_EQ(ListTree(dir.path()), before) << "nothing new in or around the destination";
  EXPECT_FALSE(FileExists("C:\\escaped_c.txt"));
  EXPECT_FALSE(FileExists("C:\\escaped_root.txt"));
  EXPECT_FALSE(FileExists("\\escaped_root.txt"));
  EXPECT_TRUE(g_log.pieces.empty());
}

}  // namespace
}  // namespace orvex::test
