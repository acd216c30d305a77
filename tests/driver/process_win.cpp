// Starting the program under test inside a job object, waiting for it and ending it.
#include "driver.hpp"
#include "text_win.hpp"

namespace orvex::driver {
namespace {

// Quotes one argument so that the C runtime's command-line parser gives it back unchanged:
// backslashes are literal except before a quote, where they escape in pairs.
std::wstring QuoteArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

std::string LastErrorText(const char* what) {
  return std::string(what) + " failed, error " + std::to_string(GetLastError());
}

}  // namespace

std::string WindowsPath(std::string_view path) {
  if (path.empty() || path.front() != '/') return std::string(path);
  // Only Wine's kernel32 has this export; on Windows a leading "/" path stays as given.
  using ToDos = WCHAR* (*)(const char*);
  auto to_dos = reinterpret_cast<ToDos>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
  if (!to_dos) return std::string(path);
  const std::string unix_path(path);
  WCHAR* dos = to_dos(unix_path.c_str());
  if (!dos) return unix_path;
  std::string out = Narrow(dos);
  HeapFree(GetProcessHeap(), 0, dos);
  return out;
}

Process Process::Start(const LaunchOptions& options) {
  Process p;
  const std::wstring program = Widen(WindowsPath(options.path));
  std::wstring command_line = QuoteArgument(program);
  for (const std::string& arg : options.args) command_line += L" " + QuoteArgument(Widen(arg));
  const std::wstring dir = Widen(WindowsPath(options.working_dir));

  p.job_ = CreateJobObjectW(nullptr, nullptr);
  if (!p.job_) {
    p.error_ = LastErrorText("CreateJobObject");
    return p;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(p.job_, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    p.error_ = LastErrorText("SetInformationJobObject");
    p.Close();
    return p;
  }

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  // Suspended until it is in the job, so that nothing it starts can escape the job.
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, dir.empty() ? nullptr : dir.c_str(), &startup, &info)) {
    p.error_ = LastErrorText("CreateProcess") + " for " + options.path;
    p.Close();
    return p;
  }
  if (!AssignProcessToJobObject(p.job_, info.hProcess)) {
    p.error_ = LastErrorText("AssignProcessToJobObject");
    TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    p.Close();
    return p;
  }
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
  p.process_ = info.hProcess;
  p.pid_ = info.dwProcessId;
  return p;
}

Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Kill();
    Close();
    job_ = other.job_;
    process_ = other.process_;
    pid_ = other.pid_;
    error_ = std::move(other.error_);
    other.job_ = other.process_ = nullptr;
    other.pid_ = 0;
  }
  return *this;
}

Process::~Process() {
  Kill();
  Close();
}

bool Process::Running() const {
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitExit(Duration timeout) const {
  if (!process_) return std::nullopt;
  if (WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(process_, &code)) return std::nullopt;
  return code;
}

void Process::Kill() {
  if (job_) TerminateJobObject(job_, 1);
  if (process_) WaitForSingleObject(process_, 5000);
}

void Process::Close() {
  if (process_) CloseHandle(process_);
  if (job_) CloseHandle(job_);  // kills whatever is still in the job
  process_ = job_ = nullptr;
}

}  // namespace orvex::driver
