#pragma once
// Keeping the output folder unambiguous for the installer, which takes the first "*.ace" file
// next to setup.exe as the release archive and counts every "NAME.c*" file as one of its volumes.

#include <filesystem>
#include <string>
#include <vector>

namespace orvex::pack {

struct OutputFolderPlan {
  std::filesystem::path folder;
  std::string archive_name;
};

// Throws PackError (OutputConflict) when the folder holds another ".ace" file or a NAME.c*
// file that is not a volume this packager writes; such files would derail the installer, and
// they are not ours to delete.
OutputFolderPlan CheckOutputFolder(const std::filesystem::path& folder,
                                     const std::string& archive_name);

// After a successful run: removes volumes NAME.cNN that an earlier, larger release left and
// this run did not write (the installer would count them). Returns one note per file removed.
std::vector<std::string> RemoveStaleVolumes(const OutputFolderPlan& plan,
                                              const std::vector<std::string>& written);

}  // namespace orvex::pack
