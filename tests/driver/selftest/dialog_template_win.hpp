// Builds an in-memory dialog template for DialogBoxIndirectParam, so that the target program
// needs no resource script.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace orvex::driver::selftest {

class DialogTemplate {
 public:
  // Sizes are dialog units; the dialog uses "MS Shell Dlg" 8 pt.
  DialogTemplate(std::wstring_view title, short width, short height);
  // Predefined classes by their atom: 0x80 button, 0x81 edit, 0x82 static.
  void Add(WORD class_atom, std::wstring_view text, WORD id, DWORD style, short x, short y, short width,
           short height);
  const DLGTEMPLATE* get();

 private:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) { Word(LOWORD(d)); Word(HIWORD(d)); }
  void String(std::wstring_view s);
  void AlignDword() { if (words_.size() % 2) Word(0); }
  std::vector<WORD> words_;
};

}  // namespace orvex::driver::selftest
