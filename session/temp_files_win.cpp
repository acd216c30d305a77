// RemoveTempFiles: the clean-up when the preparation window closes, or when the installation run
// ends the program on a way that closes no window.
#include "session/temp_files.hpp"

#include <windows.h>

#include "rules/temp_cleanup.hpp"
#include "session/release_info.hpp"

std::string PayloadFile;
std::string UnaceLibFile;
std::string BassLibFile;

void RemoveTempFiles() {
  using orvex::rules::CleanupStep;
  const orvex::rules::TempFiles files{PayloadFile, UnaceLibFile, BassLibFile, ReleaseInfo.WorkDir};
  // No result is looked at: a file that is gone or still in use is passed over.
  for (const CleanupStep& step : orvex::rules::CleanupPlan(files)) {
    if (step.kind == CleanupStep::Kind::DeleteFile) DeleteFileA(step.path.c_str());
    else RemoveDirectoryA(step.path.c_str());
  }
}
