// CreateShortCuts: real shell links in the publisher's folder under the user's Programs folder,
// made through IShellLinkA and saved through IPersistFile. Which links, with which target and
// comment, is rules/shortcuts.hpp's; failures here are silent, as the installation does not
// depend on them.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "extract/extract_run.hpp"
#include "rules/shortcuts.hpp"
#include "session/release_info.hpp"

namespace {

// The user's "Start Menu" shell-folder value, read from the registry (the key is created if it
// is missing); empty when the value is absent.
std::string StartMenuFromRegistry() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                      nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return {};
  std::string value;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, "Start Menu", nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
    std::vector<char> buffer(size + 1, '\0');
    if (RegQueryValueExA(key, "Start Menu", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
        ERROR_SUCCESS)
      value = buffer.data();
  }
  RegCloseKey(key);
  return value;
}

std::string ProgramsFolder() {
  char path[MAX_PATH] = {};
  if (SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return path;
}

std::wstring Wide(const std::string& ansi) {
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

// Writes one link, replacing a file of that name. Returns nothing: a link that cannot be made
// is simply missing.
void SaveShellLink(const orvex::rules::ShortcutFile& link) {
  CreateDirectoryA(link.folder.c_str(), nullptr);  // one level only, as a Start Menu folder is
  IShellLinkA* shell_link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shell_link))))
    return;
  shell_link->SetPath(link.target.c_str());
  shell_link->SetWorkingDirectory(link.working_dir.c_str());
  shell_link->SetDescription(link.comment.c_str());
  shell_link->SetShowCmd(SW_SHOWNORMAL);
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    file->Save(Wide(link.path).c_str(), TRUE);
    file->Release();
  }
  shell_link->Release();
}

}  // namespace

void CreateShortCuts(InstallView& view) {
  const std::string start_menu = StartMenuFromRegistry();
  const orvex::rules::ShortcutPlan plan = orvex::rules::CreateShortCuts({.game_name = ReleaseInfo.GameName,
                                                                         .publisher = ReleaseInfo.Publisher,
                                                                         .game_exe_file = ReleaseInfo.GameEXEFile,
                                                                         .install_dir = view.InstallDir(),
                                                                         .start_menu = start_menu,
                                                                         .uninstall_checked = view.UninstallChosen()});
  // The shell-link object lives in the apartment of the user-interface thread, where this runs.
  const HRESULT com = CoInitialize(nullptr);
  const std::string programs = ProgramsFolder();
  if (!programs.empty())
    for (const orvex::rules::ShortcutItem& item : plan.items) SaveShellLink(orvex::rules::ResolveShortcut(programs, item));
  if (SUCCEEDED(com)) CoUninitialize();

  for (const std::string& line : plan.uninstall_lines) {
    UninstallLines.Add(line);
    view.UninstallListLines().Add(line);
  }
}
