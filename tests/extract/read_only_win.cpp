#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fake_install_win.hpp"
#include "scenarios.hpp"
#include "setup_variants_win.hpp"

namespace extract_test {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kReadOnlyArchive = 0x21;
constexpr std::uint32_t kPackedTime = 0x298A686F;  // 2000-12-10 13:03:30

std::string Error(const std::string& text) { return Expected("Error", text, IconKind::Error); }

// A file's modification time as local "YYYY-MM-DD hh:mm:ss", "" when it cannot be read.
std::string LocalModified(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  SYSTEMTIME utc = {};
  SYSTEMTIME local = {};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      !FileTimeToSystemTime(&data.ftLastWriteTime, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return "";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", local.wYear, local.wMonth, local.wDay, local.wHour,
                local.wMinute, local.wSecond);
  return text;
}

bool ReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The licence comes after the game's program and before its readme, so a failure on it shows
// which entries were written and which were not.
std::vector<GameFile> ReleaseFiles(int version) {
  const std::string v = std::to_string(version);
  return {{"bin\\game.exe", SampleBytes(20'000, static_cast<std::uint32_t>(version))},
          {"docs\\licence.txt", Text("Licence, version " + v + ".\r\n"), false, kReadOnlyArchive, kPackedTime},
          {"readme.txt", Text("Read me, version " + v + ".\r\n"), false, 0x20, kPackedTime}};
}

}  // namespace

void ReadOnlyFiles(Report& r, const fs::path& dir) {
  Install install(r, dir, {.uninstaller = startup_test::ReadBytes(WindowsPath(ORVEX_UNINSTALL_EXE))});
  const std::string destination = install.Destination();
  const std::string licence = destination + "\\docs\\licence.txt";
  const std::vector<GameFile> first = ReleaseFiles(1);
  install.WriteVolumes("game", PackVolumes(first, 0));
  r.Require(bool(install.StartAndInstall()));
  r.Equal("first installation", std::vector<std::string>{Success()}, AnswerUntilExit(r, install.app()));
  r.Check("licence installed read-only", ReadOnly(licence));
  r.Check("readme installed writable", !ReadOnly(destination + "\\readme.txt"));
  r.Equal("licence dated as packed", std::string("2000-12-10 13:03:30"), LocalModified(licence));
  r.Equal("readme dated as packed", std::string("2000-12-10 13:03:30"), LocalModified(destination + "\\readme.txt"));
  const Bytes record = ReadFileBytes(destination + "\\UnInstall.dat");

  // A newer release into the same folder: the program is replaced, the read-only licence cannot
  // be, and the run ends there.
  const std::vector<GameFile> second = ReleaseFiles(2);
  install.WriteVolumes("game", PackVolumes(second, 0));
  r.Require(bool(install.StartAndInstall()));
  r.Equal("second installation", std::vector<std::string>{Error("Write error: Cannot Overwrite Existing File")},
          AnswerUntilExit(r, install.app()));
  r.Check("program replaced before the licence", ReadFileBytes(destination + "\\bin\\game.exe") == second[0].data);
  r.Check("licence kept as first installed", ReadFileBytes(licence) == first[1].data && ReadOnly(licence));
  r.Check("readme after it not written", ReadFileBytes(destination + "\\readme.txt") == first[2].data);
  r.Check("the first record kept", ReadFileBytes(destination + "\\UnInstall.dat") == record);

  // The uninstaller removes the read-only licence with everything else.
  Process uninstall = r.Launch("UnInstall.exe starts", {.path = destination + "\\UnInstall.exe", .working_dir = "C:\\"});
  r.Require(uninstall.started());
  Window question = NextMessageBox(uninstall);
  r.Require(r.Check("uninstaller asks", bool(question)));
  FindChild(question, {.class_name = "Button", .caption = "Yes", .caption_match = CaptionMatch::IgnoreAccel}).Click();
  WaitUntil([&] { return !question.Visible(); });
  r.Equal("uninstaller reports once", 1u, AnswerUntilExit(r, uninstall).size());
  r.WaitTrue("licence removed", [&] { return !orvex::uninstall_test::Exists(licence); }, "gone",
             [] { return std::string("still there"); });
  r.WaitEqual("nothing left of the game", [&] { return Tree(destination); }, std::vector<std::string>{});
}

}  // namespace extract_test
