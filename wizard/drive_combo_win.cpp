#include "wizard/drive_combo_win.hpp"

#include <cctype>

#include "wizard/icon_list_item_win.hpp"
#include "wizard/shell_icons_win.hpp"

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string VolumeLabel(const std::string& root) {
  char label[MAX_PATH + 1] = "";
  // A drive without a medium or an unreachable share has no label: it is listed all the same.
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS);
  const BOOL ok = GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0);
  SetErrorMode(old_mode);
  return ok ? label : "";
}

}  // namespace

TDriveCombo::TDriveCombo(const ui::ControlArgs& args, char initial_drive) : Control(args) {
  CreateSystemWindow("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 0);
  SendMessageA(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), kItemHeight);
  SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, kItemHeight);
  UpdateDrives();
  if (const int index = IndexOf(initial_drive); index >= 0) {
    drive_ = items_[static_cast<std::size_t>(index)].letter;
    SendMessageA(Handle(), CB_SETCURSEL, index, 0);
  }
}

int TDriveCombo::IndexOf(char letter) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].letter == Upper(letter)) return static_cast<int>(i);
  }
  return -1;
}

void TDriveCombo::UpdateDrives() {
  items_.clear();
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(mask & (1u << i))) continue;
    const char letter = static_cast<char>('A' + i);
    const std::string root = std::string(1, letter) + ":\\";
    const UINT type = GetDriveTypeA(root.c_str());
    if (type != DRIVE_FIXED && type != DRIVE_REMOTE) continue;
    const std::string label = VolumeLabel(root);
    items_.push_back({letter, std::string(1, letter) + ":" + (label.empty() ? "" : " [" + label + "]")});
  }
  SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
  for (const Item& item : items_) SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
  int index = IndexOf(drive_);
  if (index < 0 && !items_.empty()) {
    index = 0;
    drive_ = items_.front().letter;
  }
  if (index < 0) drive_ = 0;
  SendMessageA(Handle(), CB_SETCURSEL, index, 0);
}

void TDriveCombo::SetDrive(char letter) {
  const int index = IndexOf(letter);
  if (index < 0) return;
  drive_ = items_[static_cast<std::size_t>(index)].letter;
  SendMessageA(Handle(), CB_SETCURSEL, index, 0);
  FireHandler();
}

void TDriveCombo::OnCommand(WORD notification) {
  if (notification != CBN_SELCHANGE) return;
  const LRESULT index = SendMessageA(Handle(), CB_GETCURSEL, 0, 0);
  if (index < 0 || index >= static_cast<LRESULT>(items_.size())) return;
  drive_ = items_[static_cast<std::size_t>(index)].letter;
  FireHandler();
}

bool TDriveCombo::DrawItem(const DRAWITEMSTRUCT& draw) {
  if (draw.itemID == static_cast<UINT>(-1) || draw.itemID >= items_.size()) {
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    return true;
  }
  const Item& item = items_[draw.itemID];
  DrawIconListItem(draw, shell_icons::Drive(item.letter), 0, item.text, ui::FontHandle(EffectiveFont()));
  return true;
}
