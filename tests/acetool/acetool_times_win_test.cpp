// acetool.exe under Wine: a tree with chosen times and attributes, packed by "a" and extracted by
// "x" (which reads through unace.dll), comes back with the same times, to the format's two
// seconds, and the same attributes; a directory never comes back read-only.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "dll_fixture_win.hpp"

namespace orvex::test {
namespace {

std::string AcetoolPath() {
  std::string path = "Z:" + std::string(ACETOOL_EXE);
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

// Runs acetool.exe with `arguments`; its exit code, or -1 when it did not run to its end.
int RunAcetool(const std::string& arguments) {
  const std::string exe = AcetoolPath();
  std::string command = "\"" + exe + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return -1;
  }
  DWORD exit_code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &exit_code);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(exit_code);
}

void SetModified(const std::string& path, const SYSTEMTIME& utc) {
  FILETIME when = {};
  ASSERT_TRUE(SystemTimeToFileTime(&utc, &when));
  const HANDLE handle = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << path;
  EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &when)) << path;
  CloseHandle(handle);
}

TEST(AcetoolWineTimes, RoundTripKeepsTimesAndAttributes) {
  ScratchDir dir;
  struct Item {
    const char* name;  // below dir; directories end in "\"
    SYSTEMTIME utc;
    DWORD attributes;
  };
  // Children before their folders: setting a folder's time must come after its contents exist.
  const Item items[] = {
      {"game\\summer.txt", {2021, 7, 4, 1, 10, 0, 0, 0}, FILE_ATTRIBUTE_ARCHIVE},
      {"game\\odd second.txt", {2019, 3, 0, 10, 12, 34, 57, 0}, FILE_ATTRIBUTE_ARCHIVE},
      {"game\\locked.txt", {2005, 5, 4, 5, 5, 5, 4, 0}, FILE_ATTRIBUTE_READONLY},
      {"game\\hidden.txt", {2010, 10, 0, 10, 10, 10, 10, 0}, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {"game\\system.bin", {2011, 11, 5, 11, 11, 11, 12, 0}, FILE_ATTRIBUTE_SYSTEM},
      {"game\\data\\level.dat", {2016, 11, 3, 30, 23, 59, 58, 0}, FILE_ATTRIBUTE_ARCHIVE},
      {"game\\data\\", {2017, 3, 5, 3, 3, 3, 4, 0}, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},
      {"game\\", {2015, 6, 6, 6, 6, 6, 6, 0}, 0},
  };
  CreateDirectoryA((dir / "game").c_str(), nullptr);
  CreateDirectoryA((dir / "game\\data").c_str(), nullptr);
  for (const Item& item : items) {
    const std::string path = dir / item.name;
    if (path.back() != '\\') WriteBytes(path, {'d', 'a', 't', 'a'});
  }
  for (const Item& item : items) SetModified(dir / item.name, item.utc);
  for (const Item& item : items) {
    if (item.attributes != 0) ASSERT_TRUE(SetFileAttributesA((dir / item.name).c_str(), item.attributes)) << item.name;
  }

  const std::string archive = dir / "dated.ace";
  ASSERT_EQ(RunAcetool("a \"" + archive + "\" \"" + (dir / "game") + "\""), 0);
  ASSERT_EQ(RunAcetool("x \"" + archive + "\" \"" + (dir / "out") + "\""), 0);

  for (const Item& item : items) {
    const std::string name = item.name;
    const bool directory = name.back() == '\\';
    std::optional<ace::CivilTime> expected = LocalModified(dir / name);
    ASSERT_TRUE(expected.has_value()) << name;
    expected->second &= ~1;
    EXPECT_EQ(LocalModified(dir / ("out\\" + name)), expected) << name;
    const DWORD attributes = directory ? item.attributes & ~FILE_ATTRIBUTE_READONLY : item.attributes;
    EXPECT_EQ(RestoredAttributesOf(dir / ("out\\" + name)), Restorable(attributes)) << name;
  }
}

}  // namespace
}  // namespace orvex::test
