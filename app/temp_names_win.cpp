#include "app/temp_names_win.hpp"

#include <windows.h>

std::string TemporaryFolder() {
  char folder[MAX_PATH + 1] = "";
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  if (length == 0 || length > MAX_PATH) return "";
  return folder;
}

std::string NewTempFile(const std::string& folder, const char* prefix) {
  char name[MAX_PATH + 1] = "";
  // Unique number 0: the system picks the digits and creates the empty file. Wine returns a name
  // even when the file could not be made (a folder nothing can be written to), so the file is
  // looked for: without it there is no name to hand out.
  if (GetTempFileNameA(folder.c_str(), prefix, 0, name) == 0) return "";
  if (GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES) return "";
  return name;
}
