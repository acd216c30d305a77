#include "disk_view_win.hpp"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace orvex::uninstall {
namespace {

// Closes a handle however the function ends.
struct Handle {
  HANDLE value;
  ~Handle() {
    if (value != INVALID_HANDLE_VALUE) CloseHandle(value);
  }
};

using FinalPathProc = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);

// Vista's function, looked up so that the uninstaller still starts on Windows XP.
FinalPathProc FinalPathFunction() {
  static const FinalPathProc function = reinterpret_cast<FinalPathProc>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleA")));
  return function;
}

// The handle's path with every link followed, in the form PlaceOfFinalPath gives. Nothing when
// the system cannot say.
std::optional<WinPath> FinalPath(HANDLE handle) {
  const FinalPathProc final_path = FinalPathFunction();
  if (!final_path) return std::nullopt;
  // Flags 0: FILE_NAME_NORMALIZED (long names) and VOLUME_NAME_DOS (a drive letter).
  std::string text(MAX_PATH + 8, '\0');
  DWORD length = final_path(handle, text.data(), static_cast<DWORD>(text.size()), 0);
  if (length >= text.size()) {  // the size it needs, terminator included
    text.assign(length + 1, '\0');
    length = final_path(handle, text.data(), static_cast<DWORD>(text.size()), 0);
  }
  if (length == 0 || length >= text.size()) return std::nullopt;
  text.resize(length);
  return PlaceOfFinalPath(text);
}

bool LinkOnTheWay(const WinPath& path) {
  WinPath step{path.drive, {}};
  for (const std::string& name : path.parts) {
    step.parts.push_back(name);
    const DWORD attributes = GetFileAttributesA(step.Text().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  }
  return false;
}

}  // namespace

WinPath WindowsDisk::LongForm(const WinPath& path) const {
  for (std::size_t kept = path.parts.size() + 1; kept-- > 0;) {
    const WinPath head{path.drive, {path.parts.begin(), path.parts.begin() + static_cast<std::ptrdiff_t>(kept)}};
    char long_text[MAX_PATH] = {};
    const DWORD length = GetLongPathNameA(head.Text().c_str(), long_text, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) continue;  // not there (or too long): try its folder
    ParsedPath parsed = ParseAbsolutePath(std::string_view(long_text, length));
    if (!parsed.ok()) return path;
    parsed.path.parts.insert(parsed.path.parts.end(), path.parts.begin() + static_cast<std::ptrdiff_t>(kept),
                             path.parts.end());
    return parsed.path;
  }
  return path;
}

Location WindowsDisk::Locate(const WinPath& path) const {
  Location where;
  const std::string text = path.Text();
  if (GetFileAttributesA(text.c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Any other failure: something is there whose place cannot be told.
    where.exists = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
    return where;
  }
  where.exists = true;
  // No access asked for: only the handle's name is wanted, whoever holds the file open.
  const Handle opened{CreateFileA(text.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  if (opened.value == INVALID_HANDLE_VALUE) {
    // A file another program holds without sharing: it is where its folder is.
    if (GetLastError() == ERROR_SHARING_VIOLATION && !path.IsRoot()) {
      const Location folder = Locate(path.Parent());
      if (folder.real) {
        where.real = *folder.real;
        where.real->parts.push_back(LongForm(path).parts.back());
      }
    }
    return where;
  }
  where.real = HandlePlace(opened.value, path);
  return where;
}

std::optional<WinPath> HandlePlace(void* handle, const WinPath& path) {
  if (FinalPathFunction()) return FinalPath(handle);
  if (LinkOnTheWay(path)) return std::nullopt;
  return WindowsDisk().LongForm(path);
}

}  // namespace orvex::uninstall
