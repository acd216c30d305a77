// driver_selftest TARGET_EXE WORKING_DIR [--deliberate-failure LOG | --no-checks LOG | --required-without-check LOG | --orphan-target PID_FILE]
#include "selftest.hpp"

#include <cstdio>

namespace orvex::driver::selftest {

Target StartTarget(Report& r, const Paths& paths, const std::vector<std::string>& args) {
  Target t;
  t.process = r.Launch("target starts", {.path = paths.target, .args = args, .working_dir = paths.working_dir});
  r.Require(t.process.started());
  t.main = r.ExpectWindow("target shows its main window", t.process.pid(),
                          {.class_name = kTargetClass, .caption = kTargetCaption, .visible = true});
  r.Require(static_cast<bool>(t.main));
  return t;
}

}  // namespace orvex::driver::selftest

int main(int argc, char** argv) {
  using namespace orvex::driver::selftest;
  if (argc < 3) {
    std::fprintf(stderr, "usage: driver_selftest TARGET_EXE WORKING_DIR\n");
    return 2;
  }
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  char self_utf8[MAX_PATH * 3] = {};
  WideCharToMultiByte(CP_UTF8, 0, self, -1, self_utf8, sizeof self_utf8, nullptr, nullptr);
  const Paths paths{argv[1], self_utf8, argv[2]};
  if (argc == 5 && std::string(argv[3]) == "--deliberate-failure") return RunDeliberateFailure(argv[4]);
  if (argc == 5 && std::string(argv[3]) == "--no-checks") return RunNoChecks(argv[4]);
  if (argc == 5 && std::string(argv[3]) == "--required-without-check") return RunRequiredWithoutCheck(argv[4]);
  if (argc == 5 && std::string(argv[3]) == "--orphan-target") return RunOrphanTarget(paths, argv[4]);

  return orvex::driver::RunTest("driver_selftest", [&](orvex::driver::Report& r) {
    {
      Target t = StartTarget(r, paths, {"one two", "quote\"d", "back\\slash\\", ""});
      CheckFinding(r, paths, t);
      CheckControls(r, t);
      CheckKeyboard(r, t);
      CheckMessageBoxes(r, t);
      CheckModalDialog(r, t);
      CheckPictures(r, t);
    }
    CheckProcesses(r, paths);
    CheckFailureReport(r, paths);
  });
}
