// unace.dll under Wine, with links already in the destination as another local user could plant
// them (Unix symbolic links made on the Unix side of the prefix's drive, which Windows programs
// see as what they lead to, and a hard link): none below the destination is followed. A member
// whose folder passes a link is refused with 5, as a name leading outside is; a link under the
// final name is replaced, never written through, and one under the temporary name is passed
// over for another name. Nothing outside changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ace_fixture.hpp"
#include "dll_fixture_win.hpp"
#include "driver.hpp"
#include "temporary_name.hpp"

namespace orvex::test {
namespace {

// Runs a shell script on the Unix side, the paths' Unix forms as $0, $1, ..., and waits for it
// to finish (it then touches `marker`, the next argument).
bool RunUnixShell(const std::string& script, const std::vector<std::string>& windows_paths,
                  const std::string& marker) {
  const std::string touch = " && touch \"$" + std::to_string(windows_paths.size()) + "\"";
  std::vector<std::string> argv = {"/bin/sh", "-c", script + touch};
  for (const std::string& path : windows_paths) argv.push_back(driver::UnixPath(path));
  argv.push_back(driver::UnixPath(marker));
  for (const std::string& arg : argv) {
    if (arg.empty()) return false;
  }
  if (!driver::StartUnixCommand(argv)) return false;
  const bool done = driver::WaitUntil([&] { return FileExists(marker); }, std::chrono::seconds(10));
  DeleteFileA(marker.c_str());
  return done;
}

bool UnixLink(const std::string& target, const std::string& link, const std::string& marker) {
  return RunUnixShell("ln -s \"$0\" \"$1\"", {target, link}, marker);
}

std::string Modified(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return "none";
  return std::to_string(data.ftLastWriteTime.dwHighDateTime) + ":" + std::to_string(data.ftLastWriteTime.dwLowDateTime);
}

TEST(UnaceLinks, LinksBelowTheDestinationAreNeverFollowed) {
  UnaceDll dll;
  ASSERT_TRUE(dll.loaded());
  if (driver::UnixPath("C:\\").empty()) GTEST_SKIP() << "not under Wine: no Unix links to plant";
  ScratchDir dir;
  const std::string outside = dir / "outside";
  const std::string dest = dir / "dest";
  const std::string marker = dir / "made";
  const std::string temp_of_y = unace::TemporaryNameFor("y.txt");
  struct Case {
    const char* what;
    std::vector<FixtureMember> members;
    std::function<bool()> plant;
    bool refused;
    const char* extracted_name;
  };
  const std::vector<Case> cases = {
      {"link to a file outside under the final name", {{"f.txt", PatternBytes(50)}},
       [&] { return UnixLink(outside + "\\victim.txt", dest + "\\f.txt", marker); }, false, "f.txt"},
      {"link to a folder outside", {{"sub\\pwn.txt", PatternBytes(50)}},
       [&] { return UnixLink(outside, dest + "\\sub", marker); }, true, nullptr},
      {"dangling link", {{"sub\\pwn.txt", PatternBytes(50)}},
       [&] { return UnixLink(outside + "\\missing", dest + "\\sub", marker); }, true, nullptr},
      {"link in the middle of the chain", {{"a\\b\\deeper\\x.txt", PatternBytes(50)}},
       [&] { return CreateDirectoryA((dest + "\\a").c_str(), nullptr) && UnixLink(outside, dest + "\\a\\b", marker); },
       true, nullptr},
      {"link in the place of a directory entry", {{"d", {}, true}},
       [&] { return UnixLink(outside + "\\odir", dest + "\\d", marker); }, true, nullptr},
      {"link at the temporary name", {{"y.txt", PatternBytes(50)}},
       [&] { return UnixLink(outside + "\\victim.txt", dest + "\\" + temp_of_y, marker); }, false, "y.txt"},
      {"hard link at the temporary name", {{"y.txt", PatternBytes(50)}},
       [&] { return CreateHardLinkA((dest + "\\" + temp_of_y).c_str(), (outside + "\\victim.txt").c_str(), nullptr) != 0; },
       false, "y.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // rm on the Unix side: it removes links without following them.
    ASSERT_TRUE(RunUnixShell("rm -rf \"$0\" \"$1\" && mkdir -p \"$0/odir\" \"$1\"", {outside, dest}, marker));
    WriteBytes(outside + "\\victim.txt", Bytes(4, 'v'));
    WriteBytes(outside + "\\odir\\kept.txt", Bytes(4, 'k'));
    FILETIME old_time = {0x12345678, 0x01C00000};  // 1980s: a stamp through the link would change it
    HANDLE odir = CreateFileA((outside + "\\odir").c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(odir, INVALID_HANDLE_VALUE);
    SetFileTime(odir, nullptr, nullptr, &old_time);
    CloseHandle(odir);
    ASSERT_TRUE(c.plant());
    const std::string archive = dir / "links.ace";
    WriteBytes(archive, BuildArchive(c.members));
    const std::vector<std::string> outside_before = ListTree(outside);
    const std::string odir_time = Modified(outside + "\\odir");

    AceOpenRecord record = MakeOpenRecord(archive.c_str());
    AceHandle handle = dll.open(&record);
    ASSERT_EQ(record.OpenStatus, ACE_OPEN_OK);
    AceHeaderRecord header;
    ASSERT_EQ(dll.read(handle, &header), ACE_READ_OK);
    const int result = dll.process(handle, ACE_EXTRACT, (dest + "\\").c_str());
    EXPECT_EQ(dll.read(handle, &header), ACE_READ_END);
    dll.close(handle);

    EXPECT_EQ(ListTree(outside), outside_before);
    EXPECT_EQ(ReadBytes(outside + "\\victim.txt"), Bytes(4, 'v'));
    EXPECT_EQ(ReadBytes(outside + "\\odir\\kept.txt"), Bytes(4, 'k'));
    EXPECT_EQ(Modified(outside + "\\odir"), odir_time);
    if (c.refused) {
      EXPECT_EQ(result, ACE_CANNOT_CREATE);
    } else {
      EXPECT_EQ(result, ACE_OK);
      EXPECT_EQ(ReadBytes(dest + "\\" + c.extracted_name), c.members[0].data);
      // No partial file is left. A Unix link under the temporary name stays: Wine would delete
      // its target with it, so another name was taken.
      if (FileExists(dest + "\\" + temp_of_y)) EXPECT_EQ(ReadBytes(dest + "\\" + temp_of_y), Bytes(4, 'v'));
    }
  }
  ASSERT_TRUE(RunUnixShell("rm -rf \"$0\" \"$1\"", {outside, dest}, marker));
}

// A member named like another member's temporary file is not lost to it.
TEST(UnaceLinks, AMemberNamedLikeATemporaryFileIsKept) {
  UnaceDll dll;
  ASSERT_TRUE(dll.loaded());
  ScratchDir dir;
  const std::string temp_of_y = unace::TemporaryNameFor("y.txt");
  const std::string archive = dir / "collision.ace";
  WriteBytes(archive, BuildArchive({{temp_of_y, PatternBytes(40, 1)}, {"y.txt", PatternBytes(60, 2)}}));
  AceOpenRecord record = MakeOpenRecord(archive.c_str());
  AceHandle handle = dll.open(&record);
  ASSERT_EQ(record.OpenStatus, ACE_OPEN_OK);
  AceHeaderRecord header;
  const std::string dest = dir / "out\\";
  while (dll.read(handle, &header) == ACE_READ_OK) EXPECT_EQ(dll.process(handle, ACE_EXTRACT, dest.c_str()), ACE_OK);
  dll.close(handle);
  EXPECT_EQ(ReadBytes(dest + temp_of_y), PatternBytes(40, 1));
  EXPECT_EQ(ReadBytes(dest + "y.txt"), PatternBytes(60, 2));
  EXPECT_EQ(ListTree(dir / "out").size(), 2u) << "no temporary file is left";
}

}  // namespace
}  // namespace orvex::test
