#include "rules/temp_cleanup.hpp"

namespace orvex::rules {

std::vector<CleanupStep> CleanupPlan(const TempFiles& files) {
  using Kind = CleanupStep::Kind;
  std::vector<CleanupStep> steps;
  if (!files.unace_file.empty()) steps.push_back({Kind::DeleteFile, files.unace_file});
  if (!files.work_dir.empty()) {
    for (const char* name : kWorkspaceFiles) steps.push_back({Kind::DeleteFile, files.work_dir + "\\" + name});
    steps.push_back({Kind::RemoveEmptyDirectory, files.work_dir});
  }
  if (!files.payload_file.empty()) steps.push_back({Kind::DeleteFile, files.payload_file});
  if (!files.music_file.empty()) steps.push_back({Kind::DeleteFile, files.music_file});
  return steps;
}

}  // namespace orvex::rules
