// wizard_e2e SCENARIO: drives the install wizard of setup.exe under Wine (see scenarios.hpp).
#include <cstdio>
#include <map>
#include <string>

#include "scenarios.hpp"

using namespace wizard_test;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(Report&, const fs::path&)> scenarios = {
      {"pages_welcome", PagesWelcome},
      {"pages_select_components", PagesSelectComponents},
      {"pages_summary", PagesSummary},
      {"pages_back_and_forth", PagesBackAndForth},
      {"destination_chooser_opens", DestinationChooserOpens},
      {"destination_chooser_cancelled", DestinationChooserCancelled},
      {"destination_folder_list", DestinationFolderList},
      {"destination_drives", DestinationDrives},
      {"destination_refused", DestinationRefused},
      {"destination_made", DestinationMade},
      {"disk_space_missing", DiskSpaceMissing},
      {"disk_space_without_space", DiskSpaceWithoutSpace},
      {"disk_space_too_large", DiskSpaceTooLarge},
      {"exit", Exit},
  };
  const auto found = argc == 2 ? scenarios.find(argv[1]) : scenarios.end();
  if (found == scenarios.end()) {
    std::fprintf(stderr, "usage: wizard_e2e SCENARIO (pages_welcome, destination_made, disk_space_missing, ..., exit)\n");
    return 2;
  }
  return RunTest("wizard: " + found->first, [&](Report& r) {
    const fs::path dir = fs::path(WindowsPath(ORVEX_SCENARIO_ROOT)) / found->first;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    found->second(r, dir);
  });
}
