#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_install_win.hpp"
#include "scenarios.hpp"

namespace extract_test {

namespace fs = std::filesystem;

namespace {

std::vector<GameFile> RepeatedGame() {
  return {{"bin\\game.exe", SampleBytes(120'000, 21)},
          {"config.ini", Text("[Video]\r\nWidth=640\r\n")},
          {"data\\levels.dat", SampleBytes(90'000, 22)},
          {"readme.txt", Text("Read me first.\r\n")}};
}

const Bytes kUsersConfig = Text("[Video]\r\nWidth=1024\r\n");
const Bytes kUsersLevels = Text("levels edited by the user");
const Bytes kUsersNotes = Text("my own notes");

bool SetReadOnly(const std::string& path) {
  return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}

bool ReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void Overwrite(Report& r, const std::string& path, const Bytes& bytes) {
  r.Check("user writes " + path, orvex::uninstall_test::WriteFile(path, std::string(bytes.begin(), bytes.end())));
}

struct Repeat {
  const char* name;
  // What the user does to the installed release before the second installation.
  std::function<void(Report&, const std::string& destination)> alter;
  // The messages of the second and of the third installation (the third changes nothing first).
  std::vector<std::string> messages;
  // Each release file's bytes afterwards; a file not named holds the release's bytes.
  std::vector<std::pair<std::string, Bytes>> kept;
  std::vector<std::string> read_only;  // files still read-only afterwards
};

std::string CannotOverwrite() {
  return Expected("Error", "Write error: Cannot Overwrite Existing File", IconKind::Error);
}

}  // namespace

void RepeatedInstalls(Report& r, const fs::path& dir) {
  const std::vector<GameFile> files = RepeatedGame();
  const std::vector<Repeat> cases = {
      {"the same files", [](Report&, const std::string&) {}, {Success()}, {}, {}},
      // Files the user changed are replaced by the release's; a file of the user's own stays.
      {"files changed by the user",
       [](Report& r, const std::string& d) {
         Overwrite(r, d + "\\config.ini", kUsersConfig);
         Overwrite(r, d + "\\data\\levels.dat", kUsersLevels);
         Overwrite(r, d + "\\notes.txt", kUsersNotes);
       },
       {Success()},
       {{"notes.txt", kUsersNotes}},
       {}},
      // A read-only file is never replaced: the run stops there, entries before it are written
      // again, the changed entry after it is not, and the uninstall record stays as it was.
      {"a file made read-only by the user",
       [](Report& r, const std::string& d) {
         Overwrite(r, d + "\\bin\\game.exe", kUsersLevels);
         Overwrite(r, d + "\\config.ini", kUsersConfig);
         r.Check("user makes config.ini read-only", SetReadOnly(d + "\\config.ini"));
         Overwrite(r, d + "\\data\\levels.dat", kUsersLevels);
       },
       {CannotOverwrite()},
       {{"config.ini", kUsersConfig}, {"data\\levels.dat", kUsersLevels}},
       {"config.ini"}},
  };

  for (const Repeat& c : cases) {
    // Each case from a known state: the release installed once into an empty destination.
    Install install(r, dir, {});
    const std::string destination = install.Destination();
    install.WriteVolumes("game", PackVolumes(files, 100'000));
    r.Require(bool(install.StartAndInstall()));
    r.Require(r.Equal(std::string(c.name) + ": first installation", std::vector<std::string>{Success()},
                      AnswerUntilExit(r, install.app())));
    const Bytes record = ReadFileBytes(destination + "\\UnInstall.dat");
    c.alter(r, destination);

    for (const char* run : {"second", "third"}) {
      const std::string when = std::string(c.name) + ", " + run + " installation";
      r.Require(bool(install.StartAndInstall()));
      r.Equal(when + ": messages", c.messages, AnswerUntilExit(r, install.app()));
      for (const GameFile& file : files) {
        Bytes expected = file.data;
        for (const auto& [name, bytes] : c.kept)
          if (name == file.name) expected = bytes;
        r.Check(when + ": " + file.name, ReadFileBytes(destination + "\\" + file.name) == expected,
                expected == file.data ? "the release's bytes" : "the user's bytes", "other bytes");
      }
      for (const auto& [name, bytes] : c.kept)
        if (name == "notes.txt") r.Check(when + ": the user's own file kept", ReadFileBytes(destination + "\\" + name) == bytes);
      for (const std::string& name : c.read_only) r.Check(when + ": " + name + " still read-only", ReadOnly(destination + "\\" + name));
      r.Check(when + ": uninstall record as after the first", ReadFileBytes(destination + "\\UnInstall.dat") == record);
      r.WaitTrue(when + ": temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
                 [&] { return install.temp().Describe(); });
    }
  }
}

}  // namespace extract_test
