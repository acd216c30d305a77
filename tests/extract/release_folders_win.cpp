#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "read_only_folder_win.hpp"
#include "scenarios.hpp"

namespace extract_test {

namespace fs = std::filesystem;

namespace {

std::vector<std::wstring> Names(const fs::path& folder) {
  std::vector<std::wstring> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().wstring());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void ReleaseFolders(Report& r, const fs::path& dir) {
  startup_test::ReadOnlyFolder::Unlock(dir);  // what an earlier run that ended early left locked
  const std::wstring long_name = L"Release folder with a long name " + std::wstring(200, L'x');
  const struct {
    const char* what;
    fs::path folder;
    bool read_only;
  } cases[] = {
      {"non-ASCII name", dir / L"Spiele \u00C4rger \u00E9t\u00E9", false},
      {"path over 200 characters", dir / long_name.substr(0, 230 - dir.wstring().size()), false},
      {"read-only medium", dir / "read-only medium", true},
  };
  r.Check("the long path is over 200 characters", cases[1].folder.wstring().size() > 200, "> 200",
          std::to_string(cases[1].folder.wstring().size()));
  const std::vector<GameFile> files = {{"bin\\game.exe", SampleBytes(30000, 7)},
                                       {"readme.txt", Text("read me\r\n")}};
  const std::size_t whole = PackVolumes(files, 0).front().size();
  const std::vector<Bytes> volumes = PackVolumes(files, whole * 3 / 5);
  r.Equal("the release has two volumes", 2u, volumes.size());
  for (const auto& c : cases) {
    const std::string what = c.what;
    Install install(r, c.folder, {});
    install.WriteVolumes("game", volumes);
    install.WriteBeside("orvex.nfo", Text("the release's notes\r\n"));
    std::optional<startup_test::ReadOnlyFolder> locked;
    if (c.read_only) {
      locked.emplace(c.folder);
      r.Require(r.Check(what + ": the release folder is read-only", locked->ok(), "read-only", locked->how()));
    }
    const std::vector<std::wstring> before = Names(c.folder);
    r.Require(bool(install.StartAndInstall()));
    r.Equal(what + ": messages", std::vector<std::string>{Success()}, AnswerUntilExit(r, install.app()));
    for (const GameFile& file : files) {
      r.Check(what + ": installed " + file.name, ReadFileBytes(install.Destination() + "\\" + file.name) == file.data);
    }
    r.WaitTrue(what + ": temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
               [&] { return install.temp().Describe(); });
    r.Check(what + ": nothing written beside setup.exe", Names(c.folder) == before);
  }
}

}  // namespace extract_test
