// Processes: exit codes, waiting with a timeout, killing, the job that ends the program when
// the driver dies, and a start that fails.
#include "selftest.hpp"

#include <fstream>

namespace orvex::driver::selftest {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Ended(HANDLE process, Duration timeout) {
  return process && WaitForSingleObject(process, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

}  // namespace

void CheckProcesses(Report& r, const Paths& paths) {
  {
    Target t = StartTarget(r, paths, {"--exit-code", "7"});
    r.Check("a running program has no exit code yet", t.process.Running() && !t.process.WaitExit(Duration{50}));
    t.main.Close();
    r.ExpectExit("closing the main window ends the program with its exit code", t.process, 7);
    r.Check("an ended program is not running", !t.process.Running());
  }
  {
    Target t = StartTarget(r, paths);
    t.process.Kill();
    r.Check("a killed program has ended", !t.process.Running());
    r.Equal("a killed program's exit code", 1, t.process.WaitExit(Duration{0}).value_or(0));
  }
  {
    HANDLE watch = nullptr;
    {
      Target t = StartTarget(r, paths);
      watch = OpenProcess(SYNCHRONIZE, FALSE, t.process.pid());
    }
    r.Check("a program ends when its Process object goes", Ended(watch, Duration{5000}));
    if (watch) CloseHandle(watch);
  }
  {
    const Process missing = Process::Start({.path = paths.working_dir + "/no-such-program.exe"});
    r.Check("a program that is not there does not start", !missing.started() && !missing.Running());
    r.Check("the failure says why", missing.error().find("CreateProcess failed") == 0, "CreateProcess failed, ...",
            missing.error());
  }

  // The driver dies without cleaning up: the job it made must end the program it started.
  const std::string pid_path = ArtifactPath("orphan-target.pid");
  DeleteFileA(pid_path.c_str());
  Process helper = r.Launch("helper driver starts",
                            {.path = paths.self, .args = {paths.target, paths.working_dir, "--orphan-target", pid_path}});
  std::string pid_text;
  r.WaitTrue("helper driver started a target", [&] { return !(pid_text = ReadFile(pid_path)).empty(); },
             "a process id in " + pid_path, [&] { return "nothing written"; });
  const DWORD orphan_pid = static_cast<DWORD>(std::strtoul(pid_text.c_str(), nullptr, 10));
  HANDLE orphan = orphan_pid ? OpenProcess(SYNCHRONIZE, FALSE, orphan_pid) : nullptr;
  r.Check("the target of the helper runs", orphan && !Ended(orphan, Duration{0}));
  r.Check("its window shows", static_cast<bool>(WaitWindowOf(orphan_pid, {.class_name = kTargetClass})));
  TerminateProcess(helper.handle(), 9);
  r.Check("the target ends when the driver that started it dies", Ended(orphan, Duration{10000}),
          "the target ended", "still running:" + DescribeWindowsOf(orphan_pid));
  if (orphan) CloseHandle(orphan);
}

int RunOrphanTarget(const Paths& paths, const std::string& pid_path) {
  Process target = Process::Start({.path = paths.target, .working_dir = paths.working_dir});
  std::ofstream(pid_path) << (target.started() ? std::to_string(target.pid()) : "0 " + target.error());
  // Killed by the test long before this; the limit only keeps a stray helper from lingering.
  Sleep(60000);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The report: this program run again in a mode whose checks fail on purpose, its output read
// back from a log.

int RunDeliberateFailure(const std::string& log_path) {
  if (!std::freopen(log_path.c_str(), "wb", stdout)) return 3;
  return RunTest("deliberate", [](Report& r) {
    r.Check("deliberate pass", true);
    r.Equal("deliberate mismatch", 1, 2);
    r.Equal("deliberate sign", -1, 4294967295u);
    r.Equal("deliberate list", std::vector<std::string>{"a"}, std::vector<std::string>{"a", "b"});
    r.WaitEqual("deliberate timeout", [] { return 3; }, 4, Window(), Duration{100});
    r.ExpectWindow("deliberate window", GetCurrentProcessId(), {.caption = "Nowhere"}, Duration{100});
    r.Require(false);
    r.Check("never reached", true);
  });
}

int RunRequiredWithoutCheck(const std::string& log_path) {
  if (!std::freopen(log_path.c_str(), "wb", stdout)) return 3;
  return RunTest("required", [](Report& r) {
    r.Check("deliberate pass", true);
    r.Require(false);
  });
}

int RunNoChecks(const std::string& log_path) {
  if (!std::freopen(log_path.c_str(), "wb", stdout)) return 3;
  return RunTest("empty", [](Report&) {});
}

void CheckFailureReport(Report& r, const Paths& paths) {
  struct Case {
    const char* mode;
    const char* log_name;
    DWORD exit_code;
    std::vector<std::string> lines;  // expected in the log, in this order
  };
  const Case cases[] = {
      {"--deliberate-failure", "deliberate.log", 1,
       {"[ ok ] deliberate pass\n", "[FAIL] deliberate mismatch\n    expected: 1\n    actual:   2\n",
        "    screenshot: ", "deliberate-1-deliberate_mismatch.bmp\n",
        "[FAIL] deliberate sign\n    expected: -1\n    actual:   4294967295\n",
        "[FAIL] deliberate list\n    expected: {\"a\"}\n    actual:   {\"a\", \"b\"}\n",
        "[FAIL] deliberate timeout\n    expected: 4\n    actual:   3\n",
        "[FAIL] deliberate window\n    expected: a matching window within 100 ms\n    actual:   windows of the program:",
        "stopped after", "\n1 passed, 5 failed\n"}},
      {"--no-checks", "empty.log", 1, {"0 passed, 0 failed\n"}},
      // A required step without a check of its own still fails the test.
      {"--required-without-check", "required.log", 1,
       {"[ ok ] deliberate pass\n", "[FAIL] a required step\n", "stopped after", "\n1 passed, 1 failed\n"}},
  };
  for (const Case& c : cases) {
    const std::string log = ArtifactPath(c.log_name);
    Process run = r.Launch(std::string("report mode ") + c.mode + " starts",
                           {.path = paths.self, .args = {paths.target, paths.working_dir, c.mode, log}});
    r.ExpectExit(std::string("report mode ") + c.mode + " fails the test", run, c.exit_code);
    const std::string text = ReadFile(log);
    size_t at = 0;
    bool in_order = true;
    for (const std::string& line : c.lines) {
      at = text.find(line, at);
      if (at == std::string::npos) { in_order = false; break; }
      at += line.size();
    }
    r.Check(std::string("report mode ") + c.mode + " output", in_order && at == text.size(),
            "the expected lines, the summary last", text);
    if (std::string(c.mode) == "--deliberate-failure") {
      const std::string shot = text.substr(text.find("screenshot: ") + 12);
      r.Check("the failed check's screenshot exists",
              GetFileAttributesA(shot.substr(0, shot.find('\n')).c_str()) != INVALID_FILE_ATTRIBUTES, "a file",
              shot);
      r.Check("the rest stopped after a required check failed", text.find("never reached") == std::string::npos);
    }
  }
}

}  // namespace orvex::driver::selftest
