#include "kit_files.hpp"

#include "program_location.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

KitFiles KitFilesIn(const fs::path& folder) {
  KitFiles kit;
  kit.folder = folder;
  kit.setup_template = folder / "setup.exe";
  kit.uninstaller = folder / "UnInstall.exe";
  for (int i = 0; i < 3; ++i) kit.tunes[i] = folder / "tunes" / ("setup_" + std::to_string(i + 1) + ".mod");
  return kit;
}

std::optional<fs::path> InstalledKitFolder() {
  const fs::path program = RunningProgramPath();
  if (program.empty()) return std::nullopt;
  const fs::path folder = program.parent_path().parent_path() / "share" / "orvex";
  std::error_code ec;
  if (!fs::is_regular_file(folder / "setup.exe", ec)) return std::nullopt;
  return folder;
}

}  // namespace orvex::pack
