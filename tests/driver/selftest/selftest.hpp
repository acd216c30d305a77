// The driver's self-test: each group of checks drives the target program through one area of
// the driver's interface.
#pragma once

#include "driver.hpp"
#include "target_ids.hpp"

#include <string>

namespace orvex::driver::selftest {

struct Paths {
  std::string target;       // the target program
  std::string self;         // this test program, started again for the failure and orphan modes
  std::string working_dir;  // where the target is started
};

// A started target and its main window.
struct Target {
  Process process;
  Window main;
};
Target StartTarget(Report& r, const Paths& paths, const std::vector<std::string>& args = {});

void CheckFinding(Report& r, const Paths& paths, Target& t);
void CheckControls(Report& r, Target& t);
void CheckKeyboard(Report& r, Target& t);
void CheckMessageBoxes(Report& r, Target& t);
void CheckModalDialog(Report& r, Target& t);
void CheckPictures(Report& r, Target& t);
void CheckProcesses(Report& r, const Paths& paths);
void CheckFailureReport(Report& r, const Paths& paths);

// Modes of this program started by the checks above.
int RunDeliberateFailure(const std::string& log_path);
int RunNoChecks(const std::string& log_path);
int RunRequiredWithoutCheck(const std::string& log_path);
int RunOrphanTarget(const Paths& paths, const std::string& pid_path);

}  // namespace orvex::driver::selftest
