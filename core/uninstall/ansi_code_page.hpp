#pragma once
// How the system's ANSI code page divides path bytes into characters. On Japanese, Chinese and
// Korean systems a character may take two bytes, and the second ("trail") byte may be 0x5C or an
// ASCII letter: "\x83\x5C" is one katakana, not a katakana and a backslash. Paths are therefore
// walked by character, a separator counts only when it is a whole character, and case is folded
// only for single-byte characters, never for a trail byte.
//
// The uninstaller takes the system's answer (IsDBCSLeadByte) once at start; natively the
// single-byte default stands, and tests pass a table of their own.

#include <cstddef>
#include <string_view>

namespace orvex::uninstall {

class AnsiCodePage {
 public:
  using LeadBytePredicate = bool (*)(unsigned char);

  // Windows-1252 and the other single-byte pages: every byte is a character, and case is
  // folded as Windows-1252 does.
  static AnsiCodePage SingleByte();
  // Code page 932 (Japanese Shift JIS): lead bytes 0x81-0x9F and 0xE0-0xFC.
  static AnsiCodePage Japanese932();
  // A double-byte page whose lead bytes the predicate names; case is folded for ASCII letters only.
  static AnsiCodePage DoubleByte(LeadBytePredicate is_lead_byte);

  // Bytes in the character starting at `at`: 1 or 2, or 0 for a lead byte with nothing after it.
  std::size_t CharLength(std::string_view text, std::size_t at) const;
  // Whether every character of text is whole (no lead byte left alone at the end).
  bool IsWhole(std::string_view text) const;
  // The same name without regard to case, as this page folds it.
  bool SameIgnoringCase(std::string_view a, std::string_view b) const;

 private:
  explicit AnsiCodePage(LeadBytePredicate is_lead_byte) : is_lead_byte_(is_lead_byte) {}
  LeadBytePredicate is_lead_byte_;  // null for a single-byte page
};

// The page paths are read in unless told otherwise: single-byte until the uninstaller sets the
// system's at start (once, before any path is read).
const AnsiCodePage& SystemAnsiCodePage();
void SetSystemAnsiCodePage(const AnsiCodePage& page);

}  // namespace orvex::uninstall
