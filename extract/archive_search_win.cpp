// FindReleaseArchive and CountReleaseVolumes: the release archive found in the installer's
// directory and its volumes counted. The directory is listed here (every name, in the file
// system's order); which names count is decided by rules/archive_discovery.hpp.
#include <windows.h>

#include <string>
#include <vector>

#include "extract/extract_run.hpp"
#include "rules/archive_discovery.hpp"
#include "rules/paths.hpp"
#include "ui/ui.hpp"

std::int32_t VolumeCount = 0;

namespace {

// The directory setup.exe runs from, ending in "\".
std::string InstallerDirectory() { return std::string(orvex::rules::DirectoryPart(ui::Application::ExeName())); }

// Every name in `directory` (files and folders alike, hidden and system ones included), in the
// order the file system lists them. `between` runs before each further name is asked for.
template <class Between>
std::vector<std::string> ListDirectory(const std::string& directory, Between between) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((directory + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
    between();
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

}  // namespace

orvex::rules::ArchiveDiscovery FindReleaseArchive() {
  const std::string directory = InstallerDirectory();
  return orvex::rules::FindArchive(directory, ListDirectory(directory, [] {}));
}

bool CountReleaseVolumes(const std::string& archive_path, const std::string& archive_stem) {
  // The window stays responsive while a large directory is listed (and the exit confirmation
  // can be answered).
  const std::vector<std::string> listing =
      ListDirectory(InstallerDirectory(), [] { ui::Application::Get().ProcessMessages(); });
  const orvex::rules::VolumeCountResult counted = orvex::rules::CountVolumes(archive_path, archive_stem, listing);
  VolumeCount += counted.VolumeCount;
  return counted.IsAce;
}
