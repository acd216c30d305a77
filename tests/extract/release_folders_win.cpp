#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "read_only_folder_win.hpp"
#include "scenarios.hpp"

namespace extract_test {

namespace fs = std::filesystem;

void ReleaseFolders(Report& r, const fs::path& dir) {
  startup_test::ReadOnlyFolder::Unlock(dir);  // what an earlier run that ended early left locked
  const std::vector<GameFile> files = {{"bin\\game.exe", SampleBytes(30000, 7)},
                                       {"readme.txt", Text("read me\r\n")}};
  const std::size_t whole = PackVolumes(files, 0).front().size();
  const std::vector<Bytes> volumes = PackVolumes(files, whole * 3 / 5);
  r.Equal("the release has two volumes", 2u, volumes.size());
  for (const startup_test::AwkwardFolder& c : startup_test::AwkwardReleaseFolders(dir)) {
    const std::string what = c.what;
    Install install(r, c.folder, {});
    install.WriteVolumes("game", volumes);
    install.WriteBeside("orvex.nfo", Text("the release's notes\r\n"));
    std::optional<startup_test::ReadOnlyFolder> locked;
    if (c.read_only) {
      locked.emplace(c.folder);
      r.Require(r.Check(what + ": the release folder is read-only", locked->ok(), "read-only", locked->how()));
    }
    const std::vector<std::wstring> before = startup_test::FolderNames(c.folder);
    r.Require(bool(install.StartAndInstall()));
    r.Equal(what + ": messages", std::vector<std::string>{Success()}, AnswerUntilExit(r, install.app()));
    for (const GameFile& file : files) {
      r.Check(what + ": installed " + file.name, ReadFileBytes(install.Destination() + "\\" + file.name) == file.data);
    }
    r.WaitTrue(what + ": temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
               [&] { return install.temp().Describe(); });
    r.Check(what + ": nothing written beside setup.exe", startup_test::FolderNames(c.folder) == before);
  }
}

}  // namespace extract_test
