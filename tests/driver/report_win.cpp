// Named checks, their report, and the test's exit code.
#include "driver.hpp"

#include <cstdio>
#include <exception>

namespace orvex::driver {
namespace {

void Print(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// A multi-line value reads best starting on its own line.
std::string Indented(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\n') out += "      ";
  }
  return out;
}

}  // namespace

std::string ToText(const std::string& value) { return "\"" + value + "\""; }
std::string ToText(const char* value) { return ToText(std::string(value ? value : "")); }
std::string ToText(bool value) { return value ? "true" : "false"; }

std::string ToText(CheckState value) {
  switch (value) {
    case CheckState::Unchecked: return "unchecked";
    case CheckState::Checked: return "checked";
    case CheckState::Indeterminate: return "indeterminate";
    case CheckState::Unknown: break;
  }
  return "unknown";
}

std::string ToText(IconKind value) {
  switch (value) {
    case IconKind::None: return "no icon";
    case IconKind::Error: return "error icon";
    case IconKind::Warning: return "warning icon";
    case IconKind::Information: return "information icon";
    case IconKind::Question: return "question icon";
    case IconKind::Other: break;
  }
  return "another icon";
}

std::string ToText(Window value) { return Describe(value); }

std::string ToText(const std::vector<std::string>& values) {
  std::string out = "{";
  for (const std::string& v : values) out += (out.size() > 1 ? ", " : "") + ToText(v);
  return out + "}";
}

Report::Report(std::string test_name) : test_name_(std::move(test_name)) {}

bool Report::Check(std::string_view name, bool passed, std::string_view expected,
                   std::string_view actual, Window shown) {
  if (passed) {
    ++passed_;
    Print("[ ok ] " + std::string(name));
    return true;
  }
  ++failed_;
  Print("[FAIL] " + std::string(name));
  Print("    expected: " + Indented(expected));
  Print("    actual:   " + Indented(actual));
  const std::string shot_name = test_name_ + "-" + std::to_string(++screenshots_) + "-" + std::string(name);
  const std::string shot = SaveScreenshot(shown.Visible() ? shown : Window(), shot_name);
  Print(shot.empty() ? "    (no screenshot could be saved)" : "    screenshot: " + shot);
  return false;
}

bool Report::WaitTrue(std::string_view name, const std::function<bool()>& condition,
                      std::string_view expected, const std::function<std::string()>& describe,
                      Window shown, Duration timeout) {
  if (WaitUntil(condition, timeout)) return Check(name, true);
  return Check(name, false, expected, describe ? describe() : "not so after the timeout", shown);
}

Window Report::ExpectWindow(std::string_view name, DWORD pid, const WindowQuery& query, Duration timeout) {
  const Window found = WaitWindowOf(pid, query, timeout);
  if (found) {
    Check(name, true);
  } else {
    Check(name, false, "a matching window within " + std::to_string(timeout.count()) + " ms",
          "windows of the program:" + DescribeWindowsOf(pid));
  }
  return found;
}

Window Report::ExpectChild(std::string_view name, Window parent, const WindowQuery& query, Duration timeout) {
  const Window found = WaitChild(parent, query, timeout);
  if (found) {
    Check(name, true);
  } else {
    Check(name, false, "a matching control within " + std::to_string(timeout.count()) + " ms",
          "controls:" + DescribeChildren(parent), parent);
  }
  return found;
}

bool Report::ExpectGone(std::string_view name, Window window, Duration timeout) {
  return WaitTrue(
      name, [&] { return !window.Exists() || !window.Visible(); }, "the window hidden or destroyed",
      [&] { return "still shown: " + Describe(window); }, window, timeout);
}

bool Report::ExpectExit(std::string_view name, const Process& process, DWORD expected_code, Duration timeout) {
  const std::optional<DWORD> code = process.WaitExit(timeout);
  const std::string expected = "exit code " + std::to_string(expected_code);
  if (!code) {
    return Check(name, false, expected,
                 "still running after " + std::to_string(timeout.count()) + " ms; windows:" +
                     DescribeWindowsOf(process.pid()));
  }
  return Check(name, *code == expected_code, expected, "exit code " + std::to_string(*code));
}

Process Report::Launch(std::string_view name, const LaunchOptions& options) {
  Process process = Process::Start(options);
  Check(name, process.started(), "started " + options.path, process.error());
  return process;
}

void Report::Require(bool passed) {
  if (!passed) throw Aborted{};
}

int Report::Finish() {
  Print(std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed");
  return failed_ == 0 && passed_ > 0 ? 0 : 1;
}

int RunTest(std::string_view test_name, const std::function<void(Report&)>& body) {
  Report report{std::string(test_name)};
  try {
    body(report);
  } catch (const Report::Aborted&) {
    // Require(false) on a step that had no check of its own (a fixture that could not be made)
    // must fail the test too.
    if (report.failed() == 0) report.Check("a required step", false, "done", "failed without a check of its own");
    Print("stopped after a failed check that the rest depends on");
  } catch (const std::exception& e) {
    report.Check("no unexpected error", false, "no exception", e.what());
  } catch (...) {
    report.Check("no unexpected error", false, "no exception", "an unknown exception");
  }
  return report.Finish();
}

}  // namespace orvex::driver
