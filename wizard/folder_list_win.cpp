#include "wizard/folder_list_win.hpp"

#include <algorithm>
#include <cctype>

#include "wizard/icon_list_item_win.hpp"
#include "wizard/shell_icons_win.hpp"

namespace {

constexpr int kIndent = 10;

std::string CurrentDirectory() {
  char buffer[MAX_PATH + 1] = "";
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

// The root of a path: "C:\" for a drive path, else the path itself.
std::string RootOf(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) + "\\" : path;
}

// The visible subfolders of dir ("." and "..", hidden and system folders left out), sorted
// without regard to case.
std::vector<std::string> SubfoldersOf(const std::string& dir) {
  std::vector<std::string> names;
  const std::string mask = dir + (dir.ends_with('\\') ? "*" : "\\*");
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(mask.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const DWORD a = found.dwFileAttributes;
    const std::string name = found.cFileName;
    if ((a & FILE_ATTRIBUTE_DIRECTORY) && !(a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) && name != "." &&
        name != "..")
      names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
  return names;
}

}  // namespace

TFolderList::TFolderList(const ui::ControlArgs& args) : Control(args) {
  CreateSystemWindow("LISTBOX",
                     LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                     WS_EX_CLIENTEDGE);
  SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, kItemHeight);
}

char TFolderList::Drive() const {
  return directory_.size() >= 2 && directory_[1] == ':' ? static_cast<char>(std::toupper(static_cast<unsigned char>(directory_[0]))) : 0;
}

bool TFolderList::SetDirectory(const std::string& path) {
  if (path.empty() || !SetCurrentDirectoryA(path.c_str())) return false;
  // The system's spelling of the folder (full path, no trailing separator except at the root).
  const std::string now = CurrentDirectory();
  const bool changed = now != directory_;
  directory_ = now;
  Fill();
  if (changed) FireHandler();
  return true;
}

void TFolderList::SetDrive(char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (upper == Drive()) return;
  // "X:" alone names the current folder of drive X.
  const std::string drive = std::string(1, upper) + ":";
  char full[MAX_PATH + 1] = "";
  const DWORD length = GetFullPathNameA(drive.c_str(), sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full || !SetDirectory(full)) SetDirectory(drive + "\\");
}

void TFolderList::Fill() {
  items_.clear();
  const std::string root = RootOf(directory_);
  items_.push_back({root, root, 0, Icon::Drive});
  // The chain below the root, one level per folder.
  std::string path = root;
  std::size_t start = root.size();
  int level = 1;
  while (start < directory_.size()) {
    std::size_t end = directory_.find('\\', start);
    if (end == std::string::npos) end = directory_.size();
    const std::string name = directory_.substr(start, end - start);
    if (!name.empty()) {
      path += (path.ends_with('\\') ? "" : "\\") + name;
      items_.push_back({path, name, level++, Icon::OpenFolder});
    }
    start = end + 1;
  }
  const int current = static_cast<int>(items_.size()) - 1;
  for (const std::string& name : SubfoldersOf(directory_))
    items_.push_back({directory_ + (directory_.ends_with('\\') ? "" : "\\") + name, name, level, Icon::ClosedFolder});

  SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
  SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
  for (const Item& item : items_) SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
  SendMessageA(Handle(), LB_SETCURSEL, current, 0);
  SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

void TFolderList::OpenSelected() {
  const LRESULT index = SendMessageA(Handle(), LB_GETCURSEL, 0, 0);
  if (index < 0 || index >= static_cast<LRESULT>(items_.size())) return;
  const std::string path = items_[static_cast<std::size_t>(index)].path;
  // A folder removed since the list was filled: show what is there now.
  if (!SetDirectory(path)) Fill();
}

void TFolderList::OnCommand(WORD notification) {
  if (notification == LBN_DBLCLK) OpenSelected();
}

LRESULT TFolderList::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_KEYDOWN && wparam == VK_RETURN) {
    OpenSelected();
    return 0;
  }
  if (message == WM_CHAR && wparam == '\r') return 0;  // no beep for the Enter just handled
  return Control::HandleMessage(message, wparam, lparam);
}

bool TFolderList::DrawItem(const DRAWITEMSTRUCT& draw) {
  if (draw.itemID == static_cast<UINT>(-1) || draw.itemID >= items_.size()) {
    FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(COLOR_WINDOW));
    if (draw.itemState & ODS_FOCUS) DrawFocusRect(draw.hDC, &draw.rcItem);
    return true;
  }
  const Item& item = items_[draw.itemID];
  const HICON icon = item.icon == Icon::Drive        ? shell_icons::Drive(item.path.empty() ? 'C' : item.path[0])
                     : item.icon == Icon::OpenFolder ? shell_icons::OpenFolder()
                                                     : shell_icons::ClosedFolder();
  DrawIconListItem(draw, icon, item.level * kIndent, item.text, ui::FontHandle(EffectiveFont()));
  return true;
}
