// Benchmark of the installation run under Wine (run by hand through run.sh; never by ctest).
//
//   install_bench whole [MB]   a release of MB (default 256) megabytes in three volumes, installed
//                              by setup.exe (from the Next click that starts the installation to
//                              the success message) and extracted by acetool through the same
//                              unace.dll, alternately, three times each; the medians' ratio must
//                              be at most 1.15.
//   install_bench entries      5,000 and 50,000 small entries through setup.exe: the callbacks,
//                              both labels and bars, the message processing, the uninstall list
//                              and UnInstall.dat; the larger run may cost at most 11 times the
//                              smaller.
//
// Exit code 0 when the limit holds, 1 when it does not, 2 when a run failed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fake_install_win.hpp"
#include "install_session_win.hpp"
#include "setup_windows_win.hpp"
#include "../build_name.hpp"

using namespace extract_test;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One installation by setup.exe; the seconds from the Next click to the success message.
double TimeSetup(Report& r, Install& install) {
  const Window wizard = install.StartToSummary();
  r.Require(bool(wizard));
  const Window next = startup_test::FindNamed(wizard, "NextButton");
  const auto start = Clock::now();
  next.Click();
  const Window box = NextMessageBox(install.app(), std::chrono::minutes(30));
  const double seconds = Seconds(Clock::now() - start);
  r.Require(r.Check("success message", bool(box) && ReadMessageBox(box).caption == "Installation Successful", "success",
                    box ? ReadMessageBox(box).text : "none"));
  AnswerUntilExit(r, install.app());
  return seconds;
}

double TimeAcetool(Report& r, const fs::path& archive, const std::string& destination) {
  orvex::uninstall_test::RemoveTree(destination);
  const auto start = Clock::now();
  Process tool = r.Launch("acetool starts", {.path = WindowsPath(ORVEX_ACETOOL), .args = {"x", archive.string(), destination}});
  r.Require(tool.started());
  const auto code = tool.WaitExit(std::chrono::minutes(30));
  const double seconds = Seconds(Clock::now() - start);
  r.Require(r.Equal("acetool extracts everything", 0ul, code.value_or(999)));
  return seconds;
}

int Whole(Report& r, const fs::path& dir, std::size_t megabytes) {
  // Files of 8 MiB, compressible as game data is (a few random bytes among repeated words).
  std::vector<GameFile> files;
  const std::size_t file_size = 8u << 20;
  for (std::uint32_t i = 0; i * file_size < (megabytes << 20); ++i)
    files.push_back({"data\\pack" + std::to_string(i) + ".dat", SampleBytes(file_size, i)});
  std::printf("packing %zu MiB in %zu files ...\n", files.size() * file_size >> 20, files.size());
  // Every file compresses alike: one of them tells the archive's size, and so the volume size
  // that makes three volumes, without packing everything twice.
  const std::size_t whole = PackVolumes({files.front()}, 0).front().size() * files.size();
  const std::vector<Bytes> volumes = PackVolumes(files, whole * 2 / 5);
  std::size_t packed = 0;
  for (const Bytes& volume : volumes) packed += volume.size();
  std::printf("archive: %.1f MiB in %zu volumes\n", packed / 1048576.0, volumes.size());
  r.Equal("three volumes", 3u, volumes.size());

  Install install(r, dir / "release", {});
  install.WriteVolumes("game", volumes);
  const std::string acetool_destination = "C:\\orvex install bench acetool";
  std::vector<double> setup_runs, tool_runs;
  for (int round = 0; round < 3; ++round) {
    tool_runs.push_back(TimeAcetool(r, install.Beside("game.ace"), acetool_destination));
    Install again(r, dir / "release", {});  // a fresh destination and temporary folder
    again.WriteVolumes("game", volumes);
    setup_runs.push_back(TimeSetup(r, again));
    std::printf("round %d: acetool %.2f s, setup.exe %.2f s\n", round + 1, tool_runs.back(), setup_runs.back());
  }
  orvex::uninstall_test::RemoveTree(acetool_destination);
  const double ratio = Median(setup_runs) / Median(tool_runs);
  std::printf("whole installation: setup.exe %.2f s, acetool %.2f s (medians), ratio %.3f (limit 1.15)\n",
              Median(setup_runs), Median(tool_runs), ratio);
  return ratio <= 1.15 ? 0 : 1;
}

double TimeEntries(Report& r, const fs::path& dir, std::size_t count) {
  std::vector<GameFile> files;
  for (std::size_t i = 0; i < count; ++i)
    files.push_back({"d" + std::to_string(i / 500) + "\\f" + std::to_string(i) + ".txt", SampleBytes(64, static_cast<std::uint32_t>(i))});
  Install install(r, dir / ("entries" + std::to_string(count)), {});
  install.WriteVolumes("game", PackVolumes(files, 0));
  const double seconds = TimeSetup(r, install);
  orvex::uninstall_test::RemoveTree(install.Destination());
  orvex::uninstall_test::RemoveTree(install.ShortcutFolder());
  return seconds;
}

int Entries(Report& r, const fs::path& dir) {
  const double small = TimeEntries(r, dir, 5'000);
  const double large = TimeEntries(r, dir, 50'000);
  const double ratio = large / small;
  std::printf("entries: 5,000 in %.2f s, 50,000 in %.2f s, ratio %.2f (limit 11)\n", small, large, ratio);
  return ratio <= 11 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  PrintBenchBuild();
  const std::string mode = argc >= 2 ? argv[1] : "";
  if (mode != "whole" && mode != "entries") {
    std::fprintf(stderr, "usage: install_bench whole [MB] | entries\n");
    return 2;
  }
  const fs::path dir = fs::path(WindowsPath(ORVEX_BENCH_ROOT)) / mode;
  int verdict = 2;
  Report report("install bench: " + mode);
  try {
    verdict = mode == "whole" ? Whole(report, dir, argc >= 3 ? std::stoul(argv[2]) : 256) : Entries(report, dir);
  } catch (const Report::Aborted&) {
    verdict = 2;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return report.failed() ? 2 : verdict;
}
