#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fake_install_win.hpp"
#include "scenarios.hpp"
#include "setup_windows_win.hpp"

namespace extract_test {

namespace fs = std::filesystem;
using startup_test::FindNamed;
using startup_test::TempEntry;

namespace {

constexpr std::uint64_t kVolumeSize = 4u << 20;

// Stored, in four volumes of 4 MiB: both large entries run across a volume boundary, so the
// program can be killed inside an entry, between volumes and at entry starts; the last entry is
// large enough to be seen while it is written, and the first large one comes after another, so
// the copy is well under way when it starts.
std::vector<GameFile> InterruptedGame() {
  return {{"readme.txt", Text("Read me first.\r\n")},
          {"data\\intro.bin", SampleBytes(1u << 20, 10)},
          {"data\\big1.bin", SampleBytes(6u << 20, 11)},
          {"data\\small1.dat", SampleBytes(200'000, 12)},
          {"data\\small2.dat", SampleBytes(200'000, 13)},
          {"data\\big2.bin", SampleBytes(6u << 20, 14)},
          {"bin\\game.exe", SampleBytes(2u << 20, 15)}};
}

// What the Copying Files page and the destination show at one moment, read while the program is
// paused, so that the labels and the files belong to the same moment.
struct Moment {
  std::string file;     // CurrentFileLabel: the stored path at an entry's start, then its file name
  std::string archive;  // CurrentArchiveLabel
  std::vector<std::string> tree;
  std::uintmax_t written = 0;  // bytes of the entry being written, under its temporary name

  static Moment Read(const Window& file_label, const Window& archive_label, const std::string& destination) {
    Moment m{file_label.Caption(), archive_label.Caption(), Tree(destination)};
    for (const std::string& relative : m.tree) {
      if (IsPartialName(relative)) m.written = fs::file_size(fs::path(destination) / relative);
    }
    return m;
  }
  std::string Describe() const {
    return "file '" + file + "', archive '" + archive + "', " + std::to_string(written) + " bytes written";
  }
  bool Has(const std::string& relative) const { return std::find(tree.begin(), tree.end(), relative) != tree.end(); }
  // Showing `name` and written between `from` and `to` percent of its `size` bytes.
  bool Writing(const std::string& name, std::uintmax_t size, int from, int to) const {
    const std::string bare = name.substr(name.find_last_of('\\') + 1);
    const bool showing = file == name || file == bare;
    return showing && !Has(name) && written * 100 >= size * from && written * 100 <= size * to;
  }
};

struct KillPoint {
  const char* name;
  std::function<bool(const Moment&)> reached;
};

// Ten moments of the copy, in the order the release passes them. Each is recognised from the
// page's labels and from what the destination holds, never from the clock. The extractor writes
// an entry in reports of up to 1 MiB (sooner as time passes), so each large entry is seen partly
// written at least once, whatever the machine's speed.
const std::vector<KillPoint>& KillPoints() {
  constexpr std::uintmax_t big = 6u << 20;
  static const std::vector<KillPoint> points = {
      {"first files appearing in the destination", [](const Moment& s) { return !s.tree.empty(); }},
      {"start of data\\big1.bin", [](const Moment& s) { return s.Writing("data\\big1.bin", big, 0, 25); }},
      {"data\\big1.bin just after moving to game.c00",
       [](const Moment& s) { return s.Writing("data\\big1.bin", big, 0, 99) && s.archive == "game.c00"; }},
      {"data\\big1.bin partly written", [](const Moment& s) { return s.Writing("data\\big1.bin", big, 1, 99); }},
      {"data\\big1.bin complete, next entry starting", [](const Moment& s) { return s.Has("data\\big1.bin"); }},
      {"start of data\\big2.bin", [](const Moment& s) { return s.Writing("data\\big2.bin", big, 0, 30); }},
      {"middle of data\\big2.bin", [](const Moment& s) { return s.Writing("data\\big2.bin", big, 30, 70); }},
      {"just after moving to game.c01", [](const Moment& s) { return s.archive == "game.c01"; }},
      {"data\\big2.bin complete, last entry starting", [](const Moment& s) { return s.Has("data\\big2.bin"); }},
      {"last entry bin\\game.exe", [](const Moment& s) { return s.Writing("bin\\game.exe", 2u << 20, 0, 99); }},
  };
  return points;
}

// The destination after a kill: every file under a release name holds exactly the release's bytes,
// and besides the release's folders and files there is at most one file: the entry that was being
// written, under its temporary name, no longer than the largest entry.
void ExpectNothingIncomplete(Report& r, const std::string& when, const std::string& destination,
                             const std::vector<GameFile>& files, const std::vector<std::string>& also = {}) {
  std::vector<std::string> wrong;
  std::vector<std::string> partial;
  for (const std::string& relative : Tree(destination)) {
    if (relative.back() == '\\' || std::find(also.begin(), also.end(), relative) != also.end()) continue;
    const auto file = std::find_if(files.begin(), files.end(), [&](const GameFile& f) { return f.name == relative; });
    if (file != files.end()) {
      if (ReadFileBytes(destination + "\\" + relative) != file->data) wrong.push_back(relative + " (incomplete)");
    } else if (IsPartialName(relative) && fs::file_size(fs::path(destination) / relative) <= (6u << 20)) {
      partial.push_back(relative);
    } else {
      wrong.push_back(relative);
    }
  }
  r.Equal(when + ": every file under its final name complete, nothing else but a partial", std::vector<std::string>{}, wrong);
  r.Check(when + ": at most the one entry being written left under a temporary name", partial.size() <= 1, "0 or 1",
          ToText(partial));
}

// The temporary folder after a kill: exactly what the program had made and not yet removed,
// the payload copy ("set"), the two engines ("ace", "bas") and the workspace with the payload's
// files. Returns their names.
std::vector<std::string> ExpectKilledRunsFiles(Report& r, const std::string& when, const startup_test::TempFolder& temp) {
  const std::vector<TempEntry> entries = temp.List();
  std::vector<std::string> names;
  std::vector<std::string> kinds;
  for (const TempEntry& e : entries) {
    names.push_back(e.name);
    std::string prefix = e.name.substr(0, 3);
    for (char& c : prefix) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    if (e.directory) {
      std::string inside;
      for (const std::string& c : e.contents) inside += c + " ";
      kinds.push_back(prefix + "/ " + inside);
    } else {
      kinds.push_back(prefix + (_stricmp(e.name.c_str() + e.name.size() - 4, ".tmp") == 0 ? " .tmp" : " ?"));
    }
  }
  std::sort(kinds.begin(), kinds.end());
  const std::vector<std::string> expected = {"ace .tmp", "bas .tmp",
                                             "orx/ UnInstall.exe setup.ini setup_1.mod setup_2.mod setup_3.mod ",
                                             "set .tmp"};
  r.Equal(when + ": temporary folder holds only the killed program's own files", expected, kinds);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> InstalledTree(const std::vector<GameFile>& files) {
  std::vector<std::string> tree = {"UnInstall.dat", "UnInstall.exe"};
  for (const GameFile& f : files) {
    tree.push_back(f.name);
    for (std::size_t at = f.name.find('\\'); at != std::string::npos; at = f.name.find('\\', at + 1))
      tree.push_back(f.name.substr(0, at + 1));
  }
  std::sort(tree.begin(), tree.end());
  tree.erase(std::unique(tree.begin(), tree.end()), tree.end());
  return tree;
}

}  // namespace

void InterruptedInstalls(Report& r, const fs::path& dir) {
  const std::vector<GameFile> files = InterruptedGame();
  for (const KillPoint& point : KillPoints()) {
    const std::string when = std::string("killed at ") + point.name;
    // Each point from a known state: an empty destination and temporary folder.
    Install install(r, dir, {});
    const std::string destination = install.Destination();
    install.WriteVolumes("game", PackVolumes(files, kVolumeSize, false));
    // The page's controls are found before the copy starts: looking them up while it runs would
    // let the first entries pass unseen.
    const Window wizard = install.StartToSummary();
    r.Require(bool(wizard));
    const Window file_label = FindNamed(wizard, "CurrentFileLabel");
    const Window archive_label = FindNamed(wizard, "CurrentArchiveLabel");
    FindNamed(wizard, "NextButton").Click();
    // The program runs in short steps and is looked at, paused, between them: however fast the
    // machine, no moment passes unseen, and the kill lands on the moment seen.
    Moment seen;
    bool reached = false;
    int steps = 0;
    {
      const orvex::driver::PausedProcess paused(install.app().pid());
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (install.app().Running() && std::chrono::steady_clock::now() < deadline) {
        seen = Moment::Read(file_label, archive_label, destination);
        reached = point.reached(seen);
        if (reached) {
          TerminateProcess(install.app().handle(), 9);
          break;
        }
        ++steps;
        paused.Step();
      }
    }
    r.Check(when + ": reached", reached, point.name, seen.Describe() + (install.app().Running() ? "" : ", program ended"));
    install.app().Kill();
    r.Check(when + ": program gone", !install.app().Running());
    std::printf("%s: %s, after %d steps\n", when.c_str(), seen.Describe().c_str(), steps);
    ExpectNothingIncomplete(r, when, destination, files);
    r.Check(when + ": no record", !orvex::uninstall_test::Exists(destination + "\\UnInstall.dat"));
    const std::vector<std::string> left = ExpectKilledRunsFiles(r, when, install.temp());

    // The next installation into the same folder completes and leaves the destination holding the
    // release and nothing else; the killed program's temporary files are not its own to remove.
    r.Require(bool(install.StartAndInstall()));
    r.Equal(when + ", then installed again: success", std::vector<std::string>{Success()}, AnswerUntilExit(r, install.app()));
    r.Equal(when + ", then installed again: exactly the release", InstalledTree(files), Tree(destination));
    ExpectNothingIncomplete(r, when + ", then installed again", destination, files, {"UnInstall.dat", "UnInstall.exe"});
    r.WaitEqual(when + ", then installed again: only the killed program's temporary files", [&] {
      std::vector<std::string> names;
      for (const TempEntry& e : install.temp().List()) names.push_back(e.name);
      std::sort(names.begin(), names.end());
      return names;
    }, left);
  }
}

}  // namespace extract_test
