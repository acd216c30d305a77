#include "removal_win.hpp"

#include <windows.h>

namespace orvex::uninstall {

FileRemovalResult RemoveListedFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return {FileRemoval::AlreadyGone};
    }
    return {FileRemoval::Failed, error};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {FileRemoval::IsFolder};
  const bool read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (read_only) SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  if (DeleteFileA(path.c_str())) return {FileRemoval::Removed};
  const DWORD error = GetLastError();
  if (read_only) SetFileAttributesA(path.c_str(), attributes);
  return {FileRemoval::Failed, error};
}

bool RemoveEmptyFolder(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0; }

}  // namespace orvex::uninstall
