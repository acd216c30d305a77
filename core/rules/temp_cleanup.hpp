// The order in which the temporary files of a run are removed when the program ends: the
// extractor, the workspace's files and then the workspace itself, the payload, the music library.
#pragma once

#include <string>
#include <vector>

namespace orvex::rules {

// The files the payload unpacks into the workspace, as the clean-up names them.
inline constexpr const char* kWorkspaceFiles[5] = {"setup_1.mod", "setup_2.mod", "setup_3.mod",
                                                  "setup.ini", "UnInstall.exe"};

// What the clean-up at the end removes, in order. Nothing is removed whose name is empty, and
// nothing inside the workspace unless the workspace has a name, so a start-up that stopped early
// never leads to deleting files outside the temporary folder.
struct TempFiles {
  std::string payload_file;  // "set" file
  std::string unace_file;    // "ace" file
  std::string music_file;    // "bas" file
  std::string work_dir;      // without a trailing backslash
};
struct CleanupStep {
  enum class Kind { DeleteFile, RemoveEmptyDirectory };
  Kind kind;
  std::string path;
  bool operator==(const CleanupStep&) const = default;
};
std::vector<CleanupStep> CleanupPlan(const TempFiles& files);

}  // namespace orvex::rules
