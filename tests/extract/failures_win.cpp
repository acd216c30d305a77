#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ace_fixture.hpp"
#include "fake_install_win.hpp"
#include "scenarios.hpp"
#include "setup_windows_win.hpp"

namespace extract_test {

namespace fs = std::filesystem;
using orvex::test::BuildArchive;
using orvex::test::FixtureMember;
using orvex::test::PatternBytes;
using orvex::uninstall_test::Exists;
using orvex::uninstall_test::WriteFile;
using startup_test::FindNamed;

namespace {

std::string Error(const std::string& text) { return Expected("Error", text, IconKind::Error); }

std::vector<GameFile> ThreeFiles() {
  return {{"a.bin", SampleBytes(200'000, 7)}, {"b.bin", SampleBytes(300'000, 8)}, {"c.bin", SampleBytes(200'000, 9)}};
}

std::vector<Bytes> ThreeVolumes() {
  const std::vector<GameFile> files = ThreeFiles();
  return PackVolumes(files, PackVolumes(files, 0).front().size() * 2 / 5);
}

struct Case {
  std::string name;
  // Writes what lies beside setup.exe (and in the destination) and returns the messages expected.
  std::function<std::vector<std::string>(Install&)> prepare;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"missing middle volume",
       [](Install& install) {
         std::vector<Bytes> volumes = ThreeVolumes();
         install.WriteVolumes("game", volumes);
         fs::remove(install.Beside("game.c00"));
         return std::vector<std::string>{Error("Can't find file " + install.Beside("game.c00").string() + ".\rProcess stopped..."),
                                         Error("Open file error")};
       }},
      {"truncated last volume",
       [](Install& install) {
         std::vector<Bytes> volumes = ThreeVolumes();
         volumes.back().resize(volumes.back().size() - 100);
         install.WriteVolumes("game", volumes);
         return std::vector<std::string>{Error("Read error")};
       }},
      {"CRC error",
       [](Install& install) {
         install.WriteBeside("game.ace", BuildArchive({{"good.txt", PatternBytes(100)},
                                                       FixtureMember("bad.bin", PatternBytes(5000), false, false, 0xDEADBEEF)}));
         return std::vector<std::string>{Error("CRC error")};
       }},
      {"encrypted entry",
       [](Install& install) {
         install.WriteBeside("game.ace", BuildArchive({FixtureMember("secret.txt", PatternBytes(64), false, true)}));
         return std::vector<std::string>{Error("Sorry this File Is Encrypted")};
       }},
      {"hostile entry name",
       [](Install& install) {
         install.WriteBeside("game.ace", BuildArchive({{"..\\escaped.txt", PatternBytes(64)}}));
         return std::vector<std::string>{Error("Open file error")};
       }},
      {"destination not writable",
       [](Install& install) {
         install.WriteVolumes("game", PackVolumes({{"bin\\game.exe", SampleBytes(1000, 1)}}, 0));
         WriteFile(install.Destination() + "\\bin", "a file where the folder must go");
         return std::vector<std::string>{Error("Open file error")};
       }},
      {"not an ACE archive",
       [](Install& install) {
         install.WriteBeside("game.ace", Text("this is not an archive at all, just text"));
         return std::vector<std::string>{Error(install.Beside("game.ace").string() + " is not ACE archive")};
       }},
      {"only setup.ace",
       [](Install& install) {
         install.WriteBeside("setup.ace", PackVolumes({{"x.txt", Text("x")}}, 0).front());
         return std::vector<std::string>{Error("File  not found")};
       }},
      {"no archive",
       [](Install&) {
         return std::vector<std::string>{Expected("Fatal Error", "Archive to unpack cannot be found!", IconKind::Warning),
                                         Error("File  not found")};
       }},
  };
  return cases;
}

}  // namespace

void Failures(Report& r, const fs::path& dir) {
  int index = 0;
  for (const Case& c : Cases()) {
    Install install(r, dir / ("case" + std::to_string(index++)), {});
    const std::vector<std::string> expected = c.prepare(install);
    if (!r.Check(c.name + ": wizard reaches Copying Files", bool(install.StartAndInstall()))) continue;
    r.Equal(c.name + ": messages", expected, AnswerUntilExit(r, install.app()));
    r.Check(c.name + ": no record", !Exists(install.Destination() + "\\UnInstall.dat"));
    r.Check(c.name + ": no shortcut", !Exists(install.ShortcutFolder()));
    r.Check(c.name + ": nothing beside the destination", !Exists("C:\\" + install.release().publisher + "\\escaped.txt"));
    r.WaitTrue(c.name + ": temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
               [&] { return install.temp().Describe(); });
  }
}

void EngineUnloadable(Report& r, const fs::path& dir) {
  Install install(r, dir, {});
  install.WriteVolumes("game", PackVolumes({{"game.txt", Text("the game")}}, 0));
  const Window wizard = install.StartToSummary();
  r.Require(bool(wizard));
  // The extractor written out at start-up is spoiled before the installation loads it again.
  const std::vector<startup_test::TempEntry> engines = install.temp().WithPrefix("ace");
  r.Require(r.Equal("one extractor file", 1u, engines.size()));
  {
    std::ofstream spoil(install.temp().Path() / engines.front().name, std::ios::binary | std::ios::trunc);
    spoil << "not a library";
  }
  FindNamed(wizard, "NextButton").Click();
  r.Equal("messages", std::vector<std::string>{Error("Cannot Initialise Extracting Engine")}, AnswerUntilExit(r, install.app()));
  r.Equal("nothing installed", std::vector<std::string>{}, Tree(install.Destination()));
  r.WaitTrue("temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
             [&] { return install.temp().Describe(); });
}

void DiskFull(Report& r, const fs::path& dir) {
  // A 256 KiB drive (tmpfs, mounted by the test's fixture where the machine allows it).
  const fs::path tiny = WindowsPath(ORVEX_TINY_DISK);
  if (!fs::exists(tiny / ".tiny-disk")) {
    std::printf("SKIP: no tiny drive could be mounted at %s (needs the right to mount a tmpfs)\n", tiny.string().c_str());
    r.Check("skipped: no tiny drive", true);
    return;
  }
  const std::string destination = (tiny / "Game").string();
  Install install(r, dir, {});
  install.WriteVolumes("game", PackVolumes({{"small.txt", SampleBytes(1000, 1)}, {"big.bin", Bytes(1u << 20, 0x5A)}}, 0));
  r.Require(bool(install.StartAndInstall({.destination = destination})));
  r.Equal("messages", std::vector<std::string>{Error("Write error: disk is full")}, AnswerUntilExit(r, install.app()));
  r.Check("the first file is there", ReadFileBytes(destination + "\\small.txt") == SampleBytes(1000, 1));
  r.Check("nothing half-written", !Exists(destination + "\\big.bin"));
  r.Check("no record", !Exists(destination + "\\UnInstall.dat"));
  orvex::uninstall_test::RemoveTree(destination);
}

}  // namespace extract_test
