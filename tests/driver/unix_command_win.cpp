// Unix programs started from a test under Wine, for what Windows calls cannot do in the prefix
// (symbolic links, a folder nothing can be created in).
#include "driver.hpp"
#include "text_win.hpp"

namespace orvex::driver {

std::string UnixPath(const std::string& windows_path) {
  using ToUnix = char* (*)(const WCHAR*);
  const auto to_unix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return {};
  char* unix_path = to_unix(Widen(windows_path).c_str());
  if (!unix_path) return {};
  std::string text = unix_path;
  HeapFree(GetProcessHeap(), 0, unix_path);
  return text;
}

bool StartUnixCommand(const std::vector<std::string>& argv) {
  if (argv.empty() || UnixPath("C:\\").empty()) return false;  // not under Wine
  // Wine starts a program that is no Windows image as a Unix process, and hands back no handle
  // to wait on (measured with Wine 8: the wait fails, the exit code is never set). Its path
  // goes through the Z: drive (the Unix root); each argument is quoted.
  std::wstring program = L"Z:" + Widen(argv[0]);
  for (wchar_t& c : program) {
    if (c == L'/') c = L'\\';
  }
  // Wine splits the line back into arguments by the C runtime's rules: a quote inside one is
  // escaped with a backslash.
  std::wstring command_line;
  for (const std::string& arg : argv) {
    command_line += command_line.empty() ? L"\"" : L" \"";
    for (const wchar_t c : Widen(arg)) command_line += c == L'"' ? std::wstring(L"\\\"") : std::wstring(1, c);
    command_line += L'"';
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  return true;
}

}  // namespace orvex::driver
