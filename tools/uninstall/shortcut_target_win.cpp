#include "shortcut_target_win.hpp"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

namespace orvex::uninstall {

std::optional<std::string> ShortcutTarget(const std::string& link_path) {
  const int length = MultiByteToWideChar(CP_ACP, 0, link_path.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, link_path.c_str(), -1, wide.data(), length);

  IShellLinkA* shell_link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shell_link)))) {
    return std::nullopt;
  }
  std::optional<std::string> target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    char text[MAX_PATH] = {};
    if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ)) &&
        shell_link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK && text[0] != '\0') {
      target = text;
    }
    file->Release();
  }
  shell_link->Release();
  return target;
}

}  // namespace orvex::uninstall
