// Benchmark of the installation run under Wine (run by hand through run.sh; never by ctest).
//
//   install_bench whole [MB]   a release of MB (default 256) megabytes in three volumes, a few
//                              large files, installed by setup.exe (from the Next click that
//                              starts the installation to the success message) and extracted by
//                              acetool through the same unace.dll, alternately, five times each;
//                              the medians' ratio must be at most 1.25.
//   install_bench entries [N]  5,000 files of 16 KiB in three volumes, the same way: at most 2.5
//                              times acetool; then N (default 50,000; 0: none) such files once
//                              through setup.exe: at most 11 times the 5,000.
//
// While setup.exe copies, a probe sends the wizard window a message every 20 ms and times its
// answer: the 99th percentile must be within 50 ms and no answer may take over 250 ms.
//
// Exit code 0 when every limit holds, 1 when one does not, 2 when a run failed.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ace_writer.hpp"
#include "file_source.hpp"
#include "memory_io.hpp"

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

// Sends the wizard window a message every 20 ms from a thread of its own, as a user's clicks
// would arrive, and keeps how long each answer took.
class LivenessProbe {
 public:
  explicit LivenessProbe(HWND window) : window_(window) {
    thread_ = CreateThread(nullptr, 0, &LivenessProbe::Main, this, 0, nullptr);
  }
  ~LivenessProbe() { Stop(); }
  // Stops probing; the answers' times in milliseconds.
  std::vector<double> Stop() {
    stop_ = true;
    if (thread_) {
      WaitForSingleObject(thread_, INFINITE);
      CloseHandle(thread_);
      thread_ = nullptr;
    }
    return answers_;
  }

 private:
  static DWORD WINAPI Main(void* self) {
    static_cast<LivenessProbe*>(self)->Run();
    return 0;
  }
  void Run() {
    while (!stop_) {
      const auto start = Clock::now();
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      answers_.push_back(ms);
      Sleep(static_cast<DWORD>(std::max(0.0, 20 - ms)));
    }
  }
  HWND window_;
  std::atomic<bool> stop_{false};
  std::vector<double> answers_;
  HANDLE thread_ = nullptr;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p / 100 * values.size()))];
}

struct SetupRun {
  double seconds = 0;
  std::vector<double> answers;  // the probe's answer times, ms
};

// One installation by setup.exe; the seconds from the Next click to the success message.
SetupRun TimeSetup(Report& r, Install& install) {
  const Window wizard = install.StartToSummary();
  r.Require(bool(wizard));
  const Window next = startup_test::FindNamed(wizard, "NextButton");
  SetupRun run;
  const auto start = Clock::now();
  next.Click();
  LivenessProbe probe(wizard.hwnd());
  // Looked for every millisecond rather than at the tests' polling interval, which would add up
  // to 15 ms to a run of half a second.
  Window box;
  const auto deadline = start + std::chrono::minutes(30);
  while (!(box = FindWindowOf(install.app().pid(), {.class_name = "#32770", .visible = true})) &&
         install.app().Running() && Clock::now() < deadline)
    Sleep(1);
  run.seconds = Seconds(Clock::now() - start);
  run.answers = probe.Stop();
  r.Require(r.Check("success message", bool(box) && ReadMessageBox(box).caption == "Installation Successful", "success",
                    box ? ReadMessageBox(box).text : "none"));
  AnswerUntilExit(r, install.app());
  return run;
}

// The probe's figures over all runs; false when the window was not live enough.
bool ReportLiveness(const char* what, const std::vector<SetupRun>& runs) {
  std::vector<double> all;
  for (const SetupRun& run : runs) all.insert(all.end(), run.answers.begin(), run.answers.end());
  const double p50 = Percentile(all, 50), p99 = Percentile(all, 99), max = Percentile(all, 100);
  std::printf("%s: window answers (%zu probes): median %.1f ms, 99th percentile %.1f ms (limit 50), longest %.1f ms (limit 250)\n",
              what, all.size(), p50, p99, max);
  return p99 <= 50 && max <= 250;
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

// Setup.exe against acetool on one release, alternately, `rounds` times each; `write` puts the
// release beside setup.exe (again for each installation: a new one starts from an empty folder).
// Both write the same destination, each run removing what the run before wrote: the disk is then
// in the same state for both (a tree of the other's still being written back would slow whichever
// runs next). Prints the rounds and the medians; returns setup.exe's runs and the ratio.
struct Comparison {
  std::vector<SetupRun> setup_runs;
  double setup_median = 0;
  double ratio = 0;
};
template <class WriteRelease>
Comparison CompareWithAcetool(Report& r, const fs::path& folder, const char* what, double limit, int rounds,
                              WriteRelease write) {
  Install install(r, folder, {});
  write(install);
  const std::string acetool_destination = install.Destination();
  Comparison c;
  std::vector<double> setup_seconds, tool_seconds;
  for (int round = 0; round < rounds; ++round) {
    tool_seconds.push_back(TimeAcetool(r, install.Beside("game.ace"), acetool_destination));
    Install again(r, folder, {});  // a fresh destination and temporary folder
    write(again);
    c.setup_runs.push_back(TimeSetup(r, again));
    setup_seconds.push_back(c.setup_runs.back().seconds);
    std::printf("round %d: acetool %.2f s, setup.exe %.2f s\n", round + 1, tool_seconds.back(), setup_seconds.back());
  }
  orvex::uninstall_test::RemoveTree(acetool_destination);
  c.setup_median = Median(setup_seconds);
  c.ratio = c.setup_median / Median(tool_seconds);
  std::printf("%s: setup.exe %.2f s, acetool %.2f s (medians), ratio %.3f (limit %.2f)\n", what, c.setup_median,
              Median(tool_seconds), c.ratio, limit);
  return c;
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

  // Five rounds: a run takes half a second, and one disturbed run moves a median of three.
  const Comparison c = CompareWithAcetool(r, dir / "release", "whole installation", 1.25, 5,
                                          [&](Install& install) { install.WriteVolumes("game", volumes); });
  const bool live = ReportLiveness("whole installation", c.setup_runs);
  return c.ratio <= 1.25 && live ? 0 : 1;
}

// `count` files of 16 KiB in folders of 500, packed straight to the release's three volumes
// (the files are made one at a time: 50,000 of them would not fit in memory together).
void WriteSmallFiles(const fs::path& first_volume, std::size_t count) {
  const std::size_t file_size = 16u << 10;
  orvex::ace::MemoryVolumeTarget sizing;  // one file's packed size tells the volume size
  {
    orvex::ace::Writer one(sizing, {});
    const Bytes data = SampleBytes(file_size, 0);
    one.AddFile("f", data);
    one.Finish();
  }
  orvex::ace::FileVolumeTarget target(first_volume);
  orvex::ace::Writer writer(target, {.volume_size = sizing.volumes.front().size() * count * 2 / 5});
  for (std::size_t i = 0; i < count; ++i) {
    const Bytes data = SampleBytes(file_size, static_cast<std::uint32_t>(i));
    const std::string name = "d" + std::to_string(i / 500) + "\\f" + std::to_string(i) + ".dat";
    if (writer.AddFile(name, data) != orvex::ace::Result::Ok) throw std::runtime_error("cannot add " + name);
  }
  if (writer.Finish() != orvex::ace::Result::Ok) throw std::runtime_error("cannot write the release archive");
}

SetupRun TimeEntries(Report& r, const fs::path& dir, std::size_t count) {
  Install install(r, dir / ("entries" + std::to_string(count)), {});
  WriteSmallFiles(install.Beside("game.ace"), count);
  const SetupRun run = TimeSetup(r, install);
  orvex::uninstall_test::RemoveTree(install.Destination());
  orvex::uninstall_test::RemoveTree(install.ShortcutFolder());
  return run;
}

int Entries(Report& r, const fs::path& dir, std::size_t large) {
  Comparison c = CompareWithAcetool(r, dir / "entries", "5,000 files", 2.5, 3,
                                    [](Install& install) { WriteSmallFiles(install.Beside("game.ace"), 5'000); });
  double growth = 0;
  if (large > 0) {
    c.setup_runs.push_back(TimeEntries(r, dir, large));
    growth = c.setup_runs.back().seconds / c.setup_median;
    std::printf("%zu files: setup.exe %.2f s, %.2f times the 5,000 (limit 11)\n", large, c.setup_runs.back().seconds, growth);
  }
  const bool live = ReportLiveness("small files", c.setup_runs);
  return c.ratio <= 2.5 && growth <= 11 && live ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  PrintBenchBuild();
  const std::string mode = argc >= 2 ? argv[1] : "";
  if (mode != "whole" && mode != "entries") {
    std::fprintf(stderr, "usage: install_bench whole [MB] | entries [LARGE]\n");
    return 2;
  }
  const fs::path dir = fs::path(WindowsPath(ORVEX_BENCH_ROOT)) / mode;
  int verdict = 2;
  Report report("install bench: " + mode);
  try {
    const bool given = argc >= 3;
    verdict = mode == "whole" ? Whole(report, dir, given ? std::stoul(argv[2]) : 256)
                              : Entries(report, dir, given ? std::stoul(argv[2]) : 50'000);
  } catch (const Report::Aborted&) {
    verdict = 2;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return report.failed() ? 2 : verdict;
}
