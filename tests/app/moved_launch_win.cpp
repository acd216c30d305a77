#include "moved_launch_win.hpp"

namespace startup_test {

MovedLaunch::MovedLaunch(const std::filesystem::path& executable, const std::filesystem::path& moved_to) {
  // A job that ends the program when the test ends, whatever happens.
  job_ = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);

  std::wstring command_line = L"\"" + executable.wstring() + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(executable.wstring().c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &info)) {
    error_ = "CreateProcess failed with " + std::to_string(GetLastError());
    return;
  }
  AssignProcessToJobObject(job_, info.hProcess);
  process_ = info.hProcess;
  pid_ = info.dwProcessId;
  moved_ = MoveFileW(executable.wstring().c_str(), moved_to.wstring().c_str()) != 0;
  if (!moved_) error_ = "MoveFile failed with " + std::to_string(GetLastError());
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
}

MovedLaunch::~MovedLaunch() {
  if (job_) TerminateJobObject(job_, 1);
  if (process_) {
    WaitForSingleObject(process_, 5000);
    CloseHandle(process_);
  }
  if (job_) CloseHandle(job_);
}

std::optional<DWORD> MovedLaunch::WaitExit(DWORD milliseconds) const {
  if (!process_ || WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

}  // namespace startup_test
