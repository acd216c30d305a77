#include "output_folder_check.hpp"

#include <algorithm>
#include <cctype>

#include "pack_error.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// NAME.c00 .. NAME.c99, exactly as this packager spells its volumes.
bool IsOurVolumeName(const std::string& file, const std::string& archive_name) {
  const std::string stem = archive_name + ".c";
  return file.size() == stem.size() + 2 && file.compare(0, stem.size(), stem) == 0 &&
         std::isdigit(static_cast<unsigned char>(file[stem.size()])) &&
         std::isdigit(static_cast<unsigned char>(file[stem.size() + 1]));
}

}  // namespace

OutputFolderPlan CheckOutputFolder(const fs::path& folder, const std::string& archive_name) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {folder, archive_name};
  const std::string our_archive = archive_name + ".ace";
  const std::string volume_prefix = lower(archive_name + ".c");
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    const std::string low = lower(file);
    if (ends_with(low, ".ace") && file != our_archive) {
      throw PackError(PackErrorKind::OutputConflict,
                      "the output folder " + folder.string() + " already holds " + file +
                          ": the installer might take it for the release archive; remove it");
    }
    if (low.compare(0, volume_prefix.size(), volume_prefix) == 0 &&
        !IsOurVolumeName(file, archive_name)) {
      throw PackError(PackErrorKind::OutputConflict,
                      "the output folder " + folder.string() + " holds " + file +
                          ", which the installer would count as a volume of " + our_archive +
                          "; remove it");
    }
  }
  return {folder, archive_name};
}

std::vector<std::string> RemoveStaleVolumes(const OutputFolderPlan& plan,
                                              const std::vector<std::string>& written) {
  std::vector<std::string> notes;
  std::vector<fs::path> stale;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(plan.folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (IsOurVolumeName(file, plan.archive_name) &&
        std::find(written.begin(), written.end(), file) == written.end()) {
      stale.push_back(entry.path());
    }
  }
  for (const fs::path& path : stale) {
    if (fs::remove(path, ec)) {
      notes.push_back("removed " + path.filename().string() + ", a volume left from an earlier run");
    } else {
      notes.push_back("could not remove the old volume " + path.string() + " (" + ec.message() +
                      "): the installer will count it; delete it by hand");
    }
  }
  return notes;
}

}  // namespace orvex::pack
