#pragma once
// The files an installed kit provides to the packager: the setup.exe template, the uninstaller
// and the three default tunes, in share/orvex of the installation prefix:
//
//   share/orvex/setup.exe  share/orvex/UnInstall.exe  share/orvex/tunes/setup_1.mod .. setup_3.mod

#include <array>
#include <filesystem>
#include <optional>

namespace orvex::pack {

struct KitFiles {
  std::filesystem::path folder;
  std::filesystem::path setup_template;
  std::filesystem::path uninstaller;
  std::array<std::filesystem::path, 3> tunes;
};

// The kit's files in `folder` (whether they exist or not).
KitFiles KitFilesIn(const std::filesystem::path& folder);

// The kit folder of the installation this program runs from (PREFIX/share/orvex for
// PREFIX/bin/orvex-pack), when it holds the template. Nothing for a program in a build tree.
std::optional<std::filesystem::path> InstalledKitFolder();

}  // namespace orvex::pack
