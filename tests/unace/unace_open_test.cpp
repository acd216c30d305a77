// unace.dll: the records as raw bytes at their documented offsets, and every open result.
#include <gtest/gtest.h>

#include <cstring>

#include "ace_fixture.hpp"
#include "dll_fixture_win.hpp"

namespace orvex::test {
namespace {

class UnaceOpen : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dll.loaded()) << "unace.dll next to the test, with its four exports"; }

  int OpenStatus(AceOpenRecord record) {
    AceHandle handle = dll.open(&record);
    if (handle != nullptr) dll.close(handle);
    EXPECT_EQ(handle != nullptr, record.OpenStatus == ACE_OPEN_OK);
    return record.OpenStatus;
  }

  UnaceDll dll;
  ScratchDir dir;
};

void Put32At(std::uint8_t* bytes, size_t offset, std::uint32_t value) { std::memcpy(bytes + offset, &value, 4); }

int32_t Get32At(const std::uint8_t* bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes + offset, 4);
  return value;
}

// The open record's documented offsets: the installer's 32-bit layout, and the same fields with
// 8-byte pointers in the 64-bit test build.
struct OpenRecordLayout {
  size_t size, access_mode, open_status, fixed_zero, fixed_four, volume_proc, data_proc;
};
constexpr OpenRecordLayout kOpenRecord32{96, 4, 8, 71, 79, 87, 91};
constexpr OpenRecordLayout kOpenRecord64{108, 8, 12, 75, 83, 91, 99};
constexpr OpenRecordLayout kOpenRecord = sizeof(void*) == 4 ? kOpenRecord32 : kOpenRecord64;

void PutPointerAt(std::uint8_t* bytes, size_t offset, const void* pointer) {
  std::memcpy(bytes + offset, &pointer, sizeof pointer);
}

// The library is driven through plain byte buffers laid out by offset, as a caller written in
// another language would; it writes the open status and nothing else of the open record.
TEST_F(UnaceOpen, RecordsAreReadAndWrittenAtTheirOffsets) {
  const std::string archive = dir / "raw.ace";
  WriteBytes(archive, BuildArchive({{"a\\file.txt", PatternBytes(1000)}, {"a\\dir", {}, true}}));

  const OpenRecordLayout& layout = kOpenRecord;
  std::uint8_t open_record[128];
  ASSERT_LE(layout.size, sizeof open_record);
  std::memset(open_record, 0xCC, sizeof open_record);
  PutPointerAt(open_record, 0, archive.c_str());
  Put32At(open_record, layout.access_mode, 1);
  Put32At(open_record, layout.fixed_zero, 0);
  Put32At(open_record, layout.fixed_four, 4);
  PutPointerAt(open_record, layout.volume_proc, nullptr);
  PutPointerAt(open_record, layout.data_proc, nullptr);
  std::uint8_t before[sizeof open_record];
  std::memcpy(before, open_record, sizeof before);

  AceHandle handle = dll.open(reinterpret_cast<AceOpenRecord*>(open_record));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(Get32At(open_record, layout.open_status), 0);
  for (size_t i = 0; i < sizeof open_record; ++i) {
    if (i >= layout.open_status && i < layout.open_status + 4) continue;
    EXPECT_EQ(open_record[i], before[i]) << "byte " << i << " of the open record changed";
  }

  std::uint8_t header[568];
  std::memset(header, 0xCC, sizeof header);
  ASSERT_EQ(dll.read(handle, reinterpret_cast<AceHeaderRecord*>(header)), ACE_READ_OK);
  EXPECT_STREQ(reinterpret_cast<const char*>(header + 0), archive.c_str());
  EXPECT_STREQ(reinterpret_cast<const char*>(header + 260), "a\\file.txt");
  EXPECT_EQ(Get32At(header, 528), 1000);
  EXPECT_EQ(Get32At(header, 532), 0x20) << "attributes";
  EXPECT_EQ(Get32At(header, 544), 0) << "entry flags of a plain file";
  ASSERT_EQ(dll.read(handle, reinterpret_cast<AceHeaderRecord*>(header)), ACE_READ_OK);
  EXPECT_STREQ(reinterpret_cast<const char*>(header + 260), "a\\dir");
  EXPECT_EQ(Get32At(header, 528), 0);
  EXPECT_EQ(Get32At(header, 532), 0x10) << "attributes of a directory";
  EXPECT_EQ(Get32At(header, 544), static_cast<int32_t>(ACE_ENTRY_DIRECTORY));
  EXPECT_EQ(dll.read(handle, reinterpret_cast<AceHeaderRecord*>(header)), ACE_READ_END);
  EXPECT_EQ(dll.close(handle), 0);
}

TEST_F(UnaceOpen, RecordConstantsAreChecked) {
  const std::string archive = dir / "ok.ace";
  WriteBytes(archive, BuildArchive({{"x", PatternBytes(10)}}));
  AceOpenRecord good = MakeOpenRecord(archive.c_str());
  EXPECT_EQ(OpenStatus(good), ACE_OPEN_OK);

  AceOpenRecord access = good;
  access.AccessMode = 2;
  AceOpenRecord zero = good;
  zero.FixedZero = 1;
  AceOpenRecord four = good;
  four.FixedFour = 0;
  EXPECT_EQ(OpenStatus(access), ACE_OPEN_BAD_CONSTANT);
  EXPECT_EQ(OpenStatus(zero), ACE_OPEN_BAD_CONSTANT);
  EXPECT_EQ(OpenStatus(four), ACE_OPEN_BAD_CONSTANT);
}

TEST_F(UnaceOpen, EachFailureHasItsOwnStatus) {
  const std::string not_ace = dir / "readme.ace";
  WriteBytes(not_ace, std::vector<std::uint8_t>(500, 'x'));
  // A real main header whose checksum no longer matches one changed byte.
  std::vector<std::uint8_t> broken = BuildArchive({{"x", PatternBytes(10)}});
  broken[20] ^= 0xFF;
  const std::string broken_path = dir / "broken.ace";
  WriteBytes(broken_path, broken);
  const std::string locked = dir / "locked.ace";
  WriteBytes(locked, BuildArchive({{"x", PatternBytes(10)}}));
  HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);

  const std::string missing = dir / "missing.ace";
  EXPECT_EQ(OpenStatus(MakeOpenRecord(missing.c_str())), ACE_OPEN_NOT_FOUND);
  EXPECT_EQ(OpenStatus(MakeOpenRecord("")), ACE_OPEN_NOT_FOUND);
  EXPECT_EQ(OpenStatus(MakeOpenRecord(nullptr)), ACE_OPEN_NOT_FOUND);
  EXPECT_EQ(OpenStatus(MakeOpenRecord(dir.path().c_str())), ACE_OPEN_CANNOT_OPEN) << "a directory";
  EXPECT_EQ(OpenStatus(MakeOpenRecord(locked.c_str())), ACE_OPEN_CANNOT_OPEN) << "opened exclusively elsewhere";
  EXPECT_EQ(OpenStatus(MakeOpenRecord(not_ace.c_str())), ACE_OPEN_NOT_ACE);
  EXPECT_EQ(OpenStatus(MakeOpenRecord(broken_path.c_str())), ACE_OPEN_BROKEN_HEADER);
  CloseHandle(lock);
}

TEST_F(UnaceOpen, StaleAndForeignHandlesAreRefused) {
  const std::string archive = dir / "h.ace";
  WriteBytes(archive, BuildArchive({{"x", PatternBytes(10)}}));
  AceOpenRecord record = MakeOpenRecord(archive.c_str());
  AceHandle handle = dll.open(&record);
  ASSERT_NE(handle, nullptr);
  AceHeaderRecord header;
  EXPECT_EQ(dll.process(handle, ACE_EXTRACT, "C:\\"), ACE_BAD_HANDLE) << "no entry is current yet";
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_EQ(dll.process(handle, 7, "C:\\"), ACE_BAD_CONSTANT) << "unknown operation";
  EXPECT_EQ(dll.close(handle), 0);

  int not_a_handle = 0;
  AceHandle foreign = reinterpret_cast<AceHandle>(&not_a_handle);
  for (AceHandle h : {handle, foreign, static_cast<AceHandle>(nullptr)}) {
    EXPECT_EQ(dll.read(h, &header), ACE_READ_BAD_HANDLE);
    EXPECT_EQ(dll.process(h, ACE_EXTRACT, "C:\\"), ACE_BAD_HANDLE);
    EXPECT_EQ(dll.close(h), ACE_BAD_HANDLE);
  }
}

}  // namespace
}  // namespace orvex::test
