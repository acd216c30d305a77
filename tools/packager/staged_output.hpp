#pragma once
// The files of one packager run, written under temporary names inside the output folder and
// renamed to their final names only once every file is complete. Whatever is not committed is
// removed when the object goes away, so a failed run leaves no partial release behind (and the
// folders the run created are removed again).

#include <filesystem>
#include <string>
#include <vector>

namespace orvex::pack {

class StagedOutput {
 public:
  // Creates the folder when missing and checks that files can be created in it; throws
  // PackError (OutputNotWritable) otherwise.
  explicit StagedOutput(std::filesystem::path folder);
  ~StagedOutput();
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  // The temporary path to write the file that will be called `final_name` in the folder.
  // The temporary names start with ".orvex-pack-", so the installer's searches for "*.ace"
  // and "NAME.c*" never see a half-written file.
  std::filesystem::path stage(const std::string& final_name);

  // A path for a scratch file of this run (a copy being signed), removed when the object goes
  // away, committed or not. `name` ends the file's name, so its extension is kept.
  std::filesystem::path scratch(const std::string& name);

  // Renames every staged file to its final name, replacing existing files; throws PackError
  // (OutputNotWritable) when a rename fails.
  void commit();

  const std::filesystem::path& folder() const { return folder_; }

 private:
  void PrepareFolder();
  void RemoveCreatedFolders();

  struct Entry {
    std::filesystem::path temporary;
    std::filesystem::path final_path;
  };
  std::filesystem::path folder_;
  std::string prefix_;
  std::vector<Entry> entries_;
  std::vector<std::filesystem::path> scratch_;
  std::vector<std::filesystem::path> created_levels_;  // folders this run created
  bool committed_ = false;
};

}  // namespace orvex::pack
