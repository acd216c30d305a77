// RemoveTempFiles: the clean-up when the preparation window closes.
#include <windows.h>

#include "app/SetupSRC.hpp"
#include "app/globals.hpp"
#include "app/startup_rules.hpp"

std::string PayloadFile;
std::string UnaceLibFile;
std::string BassLibFile;

void RemoveTempFiles() {
  using orvex::startup::CleanupStep;
  const orvex::startup::TempFiles files{PayloadFile, UnaceLibFile, BassLibFile, ReleaseInfo.WorkDir};
  // No result is looked at: a file that is gone or still in use is passed over.
  for (const CleanupStep& step : orvex::startup::CleanupPlan(files)) {
    if (step.kind == CleanupStep::Kind::DeleteFile) DeleteFileA(step.path.c_str());
    else RemoveDirectoryA(step.path.c_str());
  }
}
