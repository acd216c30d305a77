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

}  // namespace

std::string OwnExePath() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(path, length);
}

std::vector<std::string> ProgramsFolders() {
  std::vector<std::string> folders;
  char shell[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, shell))) {
    folders.emplace_back(shell);
  }
  if (const std::string start_menu = RegistryStartMenu(); !start_menu.empty()) {
    folders.push_back(start_menu + "\\Programs");
  }
  return folders;
}

}  // namespace orvex::uninstall
