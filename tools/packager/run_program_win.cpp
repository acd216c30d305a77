#include "run_program.hpp"

#include <windows.h>

namespace orvex::pack {

namespace fs = std::filesystem;

namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// One argument as the C runtime's command-line parser gives it back: in quotes, a quote escaped
// by a backslash, and backslashes doubled where they come before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

std::string SystemMessage(DWORD error) {
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = text ? text : "error " + std::to_string(error);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) message.pop_back();
  return message;
}

}  // namespace

std::optional<fs::path> FindProgram(const std::string& program) {
  const std::wstring name = Wide(program);
  // A bare name is looked up on PATH only: not first in the current folder, where anyone who
  // can write there could leave a program of that name.
  std::wstring folders;
  if (name.find_first_of(L"\\/:") == std::wstring::npos) {
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (size == 0) return std::nullopt;
    folders.resize(size);
    folders.resize(GetEnvironmentVariableW(L"PATH", folders.data(), size));
  }
  wchar_t found[MAX_PATH * 4];
  const DWORD length = SearchPathW(folders.empty() ? nullptr : folders.c_str(), name.c_str(), L".exe", MAX_PATH * 4,
                                   found, nullptr);
  if (length == 0 || length >= MAX_PATH * 4) return std::nullopt;
  return fs::path(std::wstring(found, length));
}

ProgramRun RunProgram(const std::vector<std::string>& argv) {
  ProgramRun run;
  const std::optional<fs::path> program = argv.empty() ? std::nullopt : FindProgram(argv[0]);
  if (!program) {
    run.error = "not found";
    return run;
  }
  // A batch file is run by cmd.exe, which reads the line again by rules of its own (& and ^ act
  // even inside quotes there): no quoting keeps every argument whole, so neither is started.
  std::wstring extension = program->extension().wstring();
  std::wstring name = program->filename().wstring();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
  for (wchar_t& c : name) c = static_cast<wchar_t>(towlower(c));
  if (extension == L".bat" || extension == L".cmd" || name == L"cmd.exe") {
    run.error = "cmd.exe and batch files do not keep arguments whole; name the signing program itself";
    return run;
  }
  std::wstring line;
  for (const std::string& arg : argv) {
    if (!line.empty()) line += L' ';
    AppendQuoted(line, Wide(arg));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program->wstring().c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    run.error = SystemMessage(GetLastError());
    return run;
  }
  run.started = true;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  run.exit_code = GetExitCodeProcess(process.hProcess, &code) ? static_cast<int>(code) : -1;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

}  // namespace orvex::pack
