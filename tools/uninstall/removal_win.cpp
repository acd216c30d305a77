#include "removal_win.hpp"

#include <windows.h>

#include "disk_view_win.hpp"

namespace orvex::uninstall {
namespace {

// Closes a handle however the function ends.
struct Handle {
  HANDLE value;
  ~Handle() {
    if (value != INVALID_HANDLE_VALUE) CloseHandle(value);
  }
};

// SetFileInformationByHandle's classes and records (Vista), which the XP headers lack.
constexpr int kFileBasicInfo = 0;
constexpr int kFileDispositionInfo = 4;
struct BasicInfo {
  LARGE_INTEGER creation, last_access, last_write, change;  // 0: left as they are
  DWORD attributes;
};
struct DispositionInfo {
  BOOLEAN delete_file;
};

using SetInfoProc = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);

// Vista's function, looked up so that the uninstaller still starts on Windows XP.
SetInfoProc SetInfoFunction() {
  static const SetInfoProc function = reinterpret_cast<SetInfoProc>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetFileInformationByHandle")));
  return function;
}

bool SetAttributes(HANDLE handle, DWORD attributes) {
  BasicInfo info{};
  info.attributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
  return SetInfoFunction()(handle, kFileBasicInfo, &info, sizeof info) != 0;
}

bool MarkForDeletion(HANDLE handle) {
  DispositionInfo info{TRUE};
  return SetInfoFunction()(handle, kFileDispositionInfo, &info, sizeof info) != 0;
}

// The path opened for deletion, a final reparse point not followed.
HANDLE OpenForDeletion(const WinPath& path) {
  return CreateFileA(path.Text().c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Whether the opened thing is no link and really lies inside real_root.
FileRemoval Judged(HANDLE handle, const WinPath& path, const WinPath& real_root, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileRemoval::Elsewhere;
  const std::optional<WinPath> real = HandlePlace(handle, path);
  if (!real) return FileRemoval::Unjudged;
  return IsInside(*real, real_root) ? FileRemoval::Removed : FileRemoval::Elsewhere;
}

// The file by name, for Windows XP, which cannot delete through a handle: checked just before.
FileRemovalResult DeleteByName(const std::string& text, DWORD attributes) {
  const bool read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (read_only) SetFileAttributesA(text.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  if (DeleteFileA(text.c_str())) return {FileRemoval::Removed};
  const DWORD error = GetLastError();
  if (read_only) SetFileAttributesA(text.c_str(), attributes);
  return {FileRemoval::Failed, error};
}

}  // namespace

FileRemovalResult RemoveListedFile(const WinPath& path, const WinPath& real_root) {
  const std::string text = path.Text();
  Handle opened{OpenForDeletion(path)};
  if (opened.value == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {FileRemoval::AlreadyGone};
    return {FileRemoval::Failed, error};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(opened.value, &info)) return {FileRemoval::Failed, GetLastError()};
  const DWORD attributes = info.dwFileAttributes;
  if (const FileRemoval judged = Judged(opened.value, path, real_root, attributes); judged != FileRemoval::Removed) {
    return {judged};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {FileRemoval::IsFolder};
  if (!SetInfoFunction()) {
    CloseHandle(opened.value);
    opened.value = INVALID_HANDLE_VALUE;
    return DeleteByName(text, attributes);
  }
  const bool read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (read_only && !SetAttributes(opened.value, attributes & ~FILE_ATTRIBUTE_READONLY)) {
    return {FileRemoval::Failed, GetLastError()};
  }
  if (MarkForDeletion(opened.value)) return {FileRemoval::Removed};  // gone when the handle closes
  const DWORD error = GetLastError();
  if (read_only) SetAttributes(opened.value, attributes);
  return {FileRemoval::Failed, error};
}

bool RemoveEmptyFolder(const WinPath& path, const WinPath& real_root) {
  const Handle opened{OpenForDeletion(path)};
  if (opened.value == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(opened.value, &info)) return false;
  const DWORD attributes = info.dwFileAttributes;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || Judged(opened.value, path, real_root, attributes) != FileRemoval::Removed) {
    return false;
  }
  // RemoveDirectoryA by name where the handle cannot delete (XP); it removes only an empty folder.
  if (!SetInfoFunction()) return RemoveDirectoryA(path.Text().c_str()) != 0;
  return MarkForDeletion(opened.value);  // refused for a folder with something in it
}

}  // namespace orvex::uninstall
