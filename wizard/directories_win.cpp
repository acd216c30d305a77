#include "wizard/directories_win.hpp"

#include <windows.h>

#include <string>

bool DirectoryExists(std::string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool ForceDirectories(std::string_view path) {
  if (path.empty()) return false;
  std::string dir(path);
  while (dir.size() > 1 && IsSeparator(dir.back())) dir.pop_back();
  if (DirectoryExists(dir)) return true;
  // The parent: everything before the last separator. A drive ("C:") or a share root has none we
  // could make, and then only this level is tried.
  const std::size_t last = dir.find_last_of("\\/");
  if (last != std::string::npos && last > 0) {
    const std::string parent = dir.substr(0, last);
    if (!(parent.size() == 2 && parent[1] == ':') && !ForceDirectories(parent)) return false;
  }
  // Another program may make it at the same moment: existing afterwards is what counts.
  return CreateDirectoryA(dir.c_str(), nullptr) || DirectoryExists(dir);
}
