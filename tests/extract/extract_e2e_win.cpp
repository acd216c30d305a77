// extract_e2e SCENARIO: installs releases with setup.exe under Wine (see scenarios.hpp).
#include <cstdio>
#include <map>
#include <string>

#include "scenarios.hpp"

using namespace extract_test;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(Report&, const fs::path&)> scenarios = {
      {"full_install", FullInstall}, {"cancel_resume", CancelResume}, {"cancel_exit", CancelExit},
      {"failures", Failures},        {"check_boxes", CheckBoxes},     {"record_uncreatable", RecordUncreatable},
      {"disk_full", DiskFull},       {"exit_while_counting", ExitWhileCounting},
      {"engine_unloadable", EngineUnloadable}, {"read_only", ReadOnlyFiles},
      {"solid_strongest", SolidStrongest}, {"release_folders", ReleaseFolders},
      {"interrupted", InterruptedInstalls}, {"repeated", RepeatedInstalls},
      {"large_release", LargeRelease},
  };
  const auto found = argc == 2 ? scenarios.find(argv[1]) : scenarios.end();
  if (found == scenarios.end()) {
    std::fprintf(stderr, "usage: extract_e2e SCENARIO (full_install, cancel_resume, cancel_exit, failures, check_boxes, record_uncreatable, disk_full, exit_while_counting, engine_unloadable, read_only, solid_strongest, release_folders, interrupted, repeated, large_release)\n");
    return 2;
  }
  return RunTest("extract: " + found->first, [&](Report& r) {
    found->second(r, fs::path(WindowsPath(ORVEX_SCENARIO_ROOT)) / found->first);
  });
}
