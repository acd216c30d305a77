#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_install_win.hpp"
#include "scenarios.hpp"
#include "setup_windows_win.hpp"

namespace extract_test {

namespace fs = std::filesystem;
using orvex::uninstall_test::Exists;
using startup_test::FindForm;
using startup_test::FindNamed;

namespace {

// Large enough (stored, 48 MB in three volumes) that the extraction is still running when the
// driver sees its first entry and presses Cancel.
std::vector<GameFile> LargeGame() {
  std::vector<GameFile> files;
  for (std::uint32_t i = 0; i < 6; ++i) files.push_back({"data\\part" + std::to_string(i) + ".bin", SampleBytes(8u << 20, i)});
  return files;
}

struct Cancelled {
  Window wizard;
  Window query;
};

// Installs the large game and presses Cancel once the first entry's data is being written;
// returns with the exit confirmation shown, after checking that the extraction waits under it.
// The program runs in steps and is looked at paused, and the click is posted while it is held,
// so on any machine it arrives inside the entry.
Cancelled CancelDuringExtraction(Report& r, Install& install, const std::vector<GameFile>& files) {
  install.WriteVolumes("game", PackVolumes(files, (18u << 20), false));
  const Window wizard = install.StartToSummary();
  r.Require(bool(wizard));
  const Window file_bar = FindNamed(wizard, "CurrentFileBar");
  const Window cancel = FindNamed(wizard, "CancelButton");
  std::vector<std::string> seen;
  bool under_way = false;
  {
    const PausedProcess paused(install.pid());
    FindNamed(wizard, "NextButton").Click();  // the installation starts once the program runs
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (install.app().Running() && std::chrono::steady_clock::now() < deadline) {
      seen = Tree(install.Destination());
      under_way = std::any_of(seen.begin(), seen.end(), [&](const std::string& relative) {
        return IsPartialName(relative) && fs::file_size(fs::path(install.Destination()) / relative) > 0;
      });
      if (under_way) {
        cancel.Click();
        break;
      }
      paused.Step();
    }
  }
  r.Require(r.Check("extraction under way", under_way, "an entry being written", ToText(seen), wizard));
  Window query;
  r.Require(r.Check("exit confirmation during the extraction",
                    WaitUntil([&] { return (query = FindForm(install.pid(), "ExitQuery")) && query.Visible(); }),
                    "shown", DescribeWindowsOf(install.pid())));
  const std::string held = FindNamed(wizard, "CurrentFileLabel").Text() + " " + file_bar.Text();
  r.Check("extraction waits while the confirmation is open",
          !WaitUntil([&] { return FindNamed(wizard, "CurrentFileLabel").Text() + " " + file_bar.Text() != held; }, Duration(800)),
          held, FindNamed(wizard, "CurrentFileLabel").Text() + " " + file_bar.Text());
  return {wizard, query};
}

}  // namespace

void CancelResume(Report& r, const fs::path& dir) {
  Install install(r, dir, {});
  const std::vector<GameFile> files = LargeGame();
  const Cancelled cancelled = CancelDuringExtraction(r, install, files);
  FindNamed(cancelled.query, "NextButton").Click();  // Resume
  r.ExpectGone("confirmation closed", cancelled.query);
  // The total bar moves by volume: with three volumes it only ever shows 33, 67 and 100.
  const Window total = FindNamed(cancelled.wizard, "TotalProgressBar");
  std::vector<int> totals;
  WaitUntil([&] {
    const int value = startup_test::GaugeValue(total.Text());
    if (value >= 0 && (totals.empty() || totals.back() != value)) totals.push_back(value);
    return bool(FindWindowOf(install.pid(), {.class_name = "#32770", .visible = true})) || !install.app().Running();
  }, std::chrono::seconds(120));
  r.Check("total bar shows only volume steps, rising",
          !totals.empty() && std::is_sorted(totals.begin(), totals.end()) && totals.back() == 100 &&
              std::all_of(totals.begin(), totals.end(), [](int v) { return v == 33 || v == 67 || v == 100; }),
          "33, 67, 100 in order", ToText(std::vector<std::string>(1, [&] {
            std::string text;
            for (int v : totals) text += std::to_string(v) + " ";
            return text;
          }())));
  const std::vector<std::string> seen = AnswerUntilExit(r, install.app());
  r.Equal("the installation still succeeds", 1u, seen.size());
  r.Check("success message", !seen.empty() && seen.front().rfind("Installation Successful | ", 0) == 0, "success",
          seen.empty() ? "nothing" : seen.front());
  for (const GameFile& file : files)
    r.Check(file.name + " complete", ReadFileBytes(install.Destination() + "\\" + file.name) == file.data);
  r.Check("record written", Exists(install.Destination() + "\\UnInstall.dat"));
}

void CancelExit(Report& r, const fs::path& dir) {
  Install install(r, dir, {});
  const std::vector<GameFile> files = LargeGame();
  const Cancelled cancelled = CancelDuringExtraction(r, install, files);
  const std::string entry = FindNamed(cancelled.wizard, "CurrentFileLabel").Text();
  FindNamed(cancelled.query, "CancelButton").Click();  // Exit Setup
  r.Equal("aborted", std::vector<std::string>{Expected("Error : Installation Aborted", "Installation Aborted", IconKind::Error)},
          AnswerUntilExit(r, install.app()));
  r.Check("the entry being extracted is not left half-written", !Exists(install.Destination() + "\\data\\" + entry));
  r.Check("no record", !Exists(install.Destination() + "\\UnInstall.dat"));
  r.Check("no uninstaller", !Exists(install.Destination() + "\\UnInstall.exe"));
  r.Check("no shortcut folder", !Exists(install.ShortcutFolder()));
  r.WaitTrue("temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
             [&] { return install.temp().Describe(); });
}

void ExitWhileCounting(Report& r, const fs::path& dir) {
  Install install(r, dir, {});
  install.WriteVolumes("game", PackVolumes({{"game.txt", Text("the game")}}, 0));
  const Window wizard = install.StartToSummary();
  r.Require(bool(wizard));
  // Both clicks wait in the queue: the installation starts with the first, and the volume count
  // lets window events through before it extracts anything, so Cancel is answered there. The
  // program is held still while they are posted, or a busy machine could let it handle Next and
  // start extracting before Cancel arrives.
  {
    const PausedProcess paused(install.pid());
    r.Require(r.Check("program held while both clicks are posted", paused.paused(), "paused", "not paused"));
    FindNamed(wizard, "NextButton").Click();
    FindNamed(wizard, "CancelButton").Click();
  }
  Window query;
  r.Require(r.Check("exit confirmation while counting",
                    WaitUntil([&] { return (query = FindForm(install.pid(), "ExitQuery")) && query.Visible(); }),
                    "shown", DescribeWindowsOf(install.pid())));
  FindNamed(query, "CancelButton").Click();  // Exit Setup
  r.Equal("no message: nothing was installed", std::vector<std::string>{}, AnswerUntilExit(r, install.app()));
  r.Equal("destination left empty", std::vector<std::string>{}, Tree(install.Destination()));
  r.Check("no shortcut folder", !Exists(install.ShortcutFolder()));
  r.WaitTrue("temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
             [&] { return install.temp().Describe(); });
}

}  // namespace extract_test
