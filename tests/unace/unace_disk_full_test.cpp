// unace.dll on a real full disk: a 256 KiB tmpfs that CTest mounts around the test run
// (tiny_disk.sh); skipped where it cannot be mounted.
#include <gtest/gtest.h>

#include "ace_fixture.hpp"
#include "dll_fixture_win.hpp"

namespace orvex::test {
namespace {

TEST(UnaceDiskFull, WriteFailsWithFourAndLeavesNoPartialFile) {
  UnaceDll dll;
  ASSERT_TRUE(dll.loaded());
  const std::string disk = ORVEX_TINY_DISK_WIN;
  if (!FileExists(disk + "\\.tiny-disk")) GTEST_SKIP() << "no small disk mounted at " << disk;
  ScratchDir dir;
  const std::string archive = dir / "big.ace";
  WriteBytes(archive, BuildArchive({{"small.txt", PatternBytes(1000)}, {"big.bin", PatternBytes(600000)}}));
  const std::string dest = disk + "\\out\\";

  AceOpenRecord record = MakeOpenRecord(archive.c_str());
  AceHandle handle = dll.open(&record);
  ASSERT_NE(handle, nullptr);
  AceHeaderRecord header;
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_EQ(dll.process(handle, ACE_EXTRACT, dest.c_str()), ACE_OK);
  ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
  EXPECT_EQ(dll.process(handle, ACE_EXTRACT, dest.c_str()), ACE_DISK_FULL);
  dll.close(handle);
  EXPECT_EQ(ListTree(disk + "\\out"), std::vector<std::string>{"small.txt"}) << "no partial or temporary file";

  DeleteFileA((dest + "small.txt").c_str());
  RemoveDirectoryA((disk + "\\out").c_str());
}

}  // namespace
}  // namespace orvex::test
