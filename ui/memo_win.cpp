#include "ui/memo.hpp"

#include <algorithm>

namespace ui {
namespace {

DWORD MemoStyle(const Settings& s) {
  DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;
  if (s.scrollBars == ScrollBars::Vertical || s.scrollBars == ScrollBars::Both) style |= WS_VSCROLL;
  if (s.scrollBars == ScrollBars::Horizontal || s.scrollBars == ScrollBars::Both) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  if (s.readOnly) style |= ES_READONLY;
  return style;
}

}  // namespace

Memo::Memo(const ControlArgs& args) : Control(args) {
  CreateSystemWindow("EDIT", MemoStyle(args.settings), args.settings.border ? WS_EX_CLIENTEDGE : 0);
  lines_.OnChange([this] {
    if (syncing_) return;
    list_newer_ = true;
    joined_valid_ = false;
    if (IsWindowVisible(Handle())) Invalidate();
  });
  if (!args.caption.empty()) lines_.SetText(args.caption);
}

StringList& Memo::Lines() {
  if (window_newer_) {
    const int length = static_cast<int>(CallBase(WM_GETTEXTLENGTH, 0, 0));
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(CallBase(WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()))));
    syncing_ = true;
    lines_.SetText(text);
    syncing_ = false;
    window_newer_ = false;
  }
  return lines_;
}

std::string Memo::Text() { return Lines().Text(); }

const std::string& Memo::JoinedText() {
  if (!joined_valid_) {
    joined_ = lines_.Text();
    if (joined_.size() >= 2) joined_.resize(joined_.size() - 2);  // no empty line after the last
    joined_valid_ = true;
  }
  return joined_;
}

void Memo::WriteWindowText() {
  syncing_ = true;
  CallBase(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(JoinedText().c_str()));
  syncing_ = false;
  list_newer_ = false;
  joined_.clear();
  joined_.shrink_to_fit();
  joined_valid_ = false;
}

LRESULT Memo::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (list_newer_) {
    switch (message) {
      case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(JoinedText().size());
      case WM_GETTEXT: {
        if (wparam == 0) return 0;
        const std::string& text = JoinedText();
        const std::size_t count = std::min<std::size_t>(text.size(), wparam - 1);
        auto* buffer = reinterpret_cast<char*>(lparam);
        text.copy(buffer, count);
        buffer[count] = '\0';
        return static_cast<LRESULT>(count);
      }
      case EM_GETLINECOUNT:
        return static_cast<LRESULT>(std::max<std::size_t>(1, lines_.Count()));
      case WM_PAINT:
      case WM_SETFOCUS:
      case EM_GETLINE:
      case EM_LINEINDEX:
      case EM_LINELENGTH:
      case WM_SHOWWINDOW:
        WriteWindowText();
        break;
    }
  }
  return Control::HandleMessage(message, wparam, lparam);
}

void Memo::OnCommand(WORD notification) {
  if (notification == EN_CHANGE && !syncing_) window_newer_ = true;
}

}  // namespace ui
