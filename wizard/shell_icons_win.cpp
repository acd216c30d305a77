#include "wizard/shell_icons_win.hpp"

#include <shellapi.h>

#include <map>
#include <string>

namespace shell_icons {
namespace {

// Owns the icons SHGetFileInfo handed out (each is the caller's to destroy).
class IconCache {
 public:
  ~IconCache() {
    for (auto& [key, icon] : icons_) {
      if (icon) DestroyIcon(icon);
    }
  }
  HICON Get(const std::string& key, const std::string& path, DWORD attributes, UINT flags) {
    const auto it = icons_.find(key);
    if (it != icons_.end()) return it->second;
    SHFILEINFOA info{};
    const bool found = SHGetFileInfoA(path.c_str(), attributes, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON | flags) != 0;
    return icons_[key] = found ? info.hIcon : nullptr;
  }

 private:
  std::map<std::string, HICON> icons_;
};

IconCache& Cache() {
  static IconCache cache;
  return cache;
}

}  // namespace

// SHGFI_USEFILEATTRIBUTES: the icon of any folder, without asking the disk.
HICON ClosedFolder() {
  return Cache().Get("folder", "folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_USEFILEATTRIBUTES);
}

HICON OpenFolder() {
  return Cache().Get("open folder", "folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_USEFILEATTRIBUTES | SHGFI_OPENICON);
}

HICON Drive(char letter) {
  const std::string root = std::string(1, letter) + ":\\";
  return Cache().Get("drive " + root, root, 0, 0);
}

void DrawSmall(HDC dc, HICON icon, int x, int y) {
  if (icon) DrawIconEx(dc, x, y, icon, 16, 16, 0, nullptr, DI_NORMAL);
}

}  // namespace shell_icons
