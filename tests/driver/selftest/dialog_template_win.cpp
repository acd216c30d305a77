#include "dialog_template_win.hpp"

namespace orvex::driver::selftest {

DialogTemplate::DialogTemplate(std::wstring_view title, short width, short height) {
  Dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  Dword(0);  // extended style
  Word(0);   // item count, counted up by Add
  Word(0); Word(0); Word(static_cast<WORD>(width)); Word(static_cast<WORD>(height));
  Word(0);   // no menu
  Word(0);   // the standard dialog class
  String(title);
  Word(8);
  String(L"MS Shell Dlg");
}

void DialogTemplate::String(std::wstring_view s) {
  for (wchar_t c : s) Word(static_cast<WORD>(c));
  Word(0);
}

void DialogTemplate::Add(WORD class_atom, std::wstring_view text, WORD id, DWORD style, short x, short y,
                         short width, short height) {
  AlignDword();  // every item starts on a DWORD boundary
  Dword(style | WS_CHILD | WS_VISIBLE);
  Dword(0);
  Word(static_cast<WORD>(x)); Word(static_cast<WORD>(y));
  Word(static_cast<WORD>(width)); Word(static_cast<WORD>(height));
  Word(id);
  Word(0xFFFF);
  Word(class_atom);
  String(text);
  Word(0);  // no creation data
  ++words_[4];  // cdit: words 0-3 are style and extended style
}

const DLGTEMPLATE* DialogTemplate::get() { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

}  // namespace orvex::driver::selftest
