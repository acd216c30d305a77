#include "ui/memo.hpp"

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

void Memo::WriteWindowText() {
  std::string text = lines_.Text();
  if (text.size() >= 2) text.resize(text.size() - 2);  // no empty line after the last
  syncing_ = true;
  CallBase(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  syncing_ = false;
  list_newer_ = false;
}

LRESULT Memo::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (list_newer_) {
    switch (message) {
      case WM_PAINT:
      case WM_GETTEXT:
      case WM_GETTEXTLENGTH:
      case WM_SETFOCUS:
      case EM_GETLINECOUNT:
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
