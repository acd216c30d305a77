#include "places_win.hpp"

#include <windows.h>
#include <shlobj.h>

namespace orvex::uninstall {
namespace {

std::string RegistryStartMenu() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                    0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return {};
  }
  char value[MAX_PATH + 1] = {};
  DWORD size = MAX_PATH;  // leaves room for a terminator the registry may not have stored
  DWORD type = 0;
  const LONG result = RegQueryValueExA(key, "Start Menu", nullptr, &type,
                                       reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return value;
}

// The long form of an existing path: started through an 8.3 name ("C:\GAMES~1\..."), the
// uninstaller would otherwise find none of the long names of its record inside its folder.
std::string LongForm(const std::string& path) {
  char long_path[MAX_PATH] = {};
  const DWORD length = GetLongPathNameA(path.c_str(), long_path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(long_path, length) : path;
}

}  // namespace

std::string OwnExePath() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return LongForm(std::string(path, length));
}

std::vector<std::string> ProgramsFolders() {
  std::vector<std::string> folders;
  char shell[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, shell))) {
    folders.push_back(LongForm(shell));
  }
  if (const std::string start_menu = RegistryStartMenu(); !start_menu.empty()) {
    folders.push_back(LongForm(start_menu + "\\Programs"));
  }
  return folders;
}

}  // namespace orvex::uninstall
