#include "uninstall/ansi_code_page.hpp"

#include "rules/text_1252.hpp"

namespace orvex::uninstall {
namespace {

bool IsLeadByte932(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

AnsiCodePage& SystemPage() {
  static AnsiCodePage page = AnsiCodePage::SingleByte();
  return page;
}

}  // namespace

AnsiCodePage AnsiCodePage::SingleByte() { return AnsiCodePage(nullptr); }
AnsiCodePage AnsiCodePage::Japanese932() { return AnsiCodePage(IsLeadByte932); }
AnsiCodePage AnsiCodePage::DoubleByte(LeadBytePredicate is_lead_byte) { return AnsiCodePage(is_lead_byte); }

std::size_t AnsiCodePage::CharLength(std::string_view text, std::size_t at) const {
  if (!is_lead_byte_ || !is_lead_byte_(static_cast<unsigned char>(text[at]))) return 1;
  return at + 1 < text.size() ? 2 : 0;
}

bool AnsiCodePage::IsWhole(std::string_view text) const {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = CharLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool AnsiCodePage::SameIgnoringCase(std::string_view a, std::string_view b) const {
  if (!is_lead_byte_) return rules::EqualsIgnoringCase(a, b);
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size();) {
    const std::size_t length = CharLength(a, at);
    if (length != 1) {
      // A double-byte character (or a lone lead byte) matches only byte for byte, and b must
      // hold a character of the same length there.
      if (CharLength(b, at) != length || a.substr(at, length ? length : 1) != b.substr(at, length ? length : 1)) {
        return false;
      }
      at += length ? length : 1;
      continue;
    }
    if (CharLength(b, at) != 1 || FoldAscii(a[at]) != FoldAscii(b[at])) return false;
    ++at;
  }
  return true;
}

const AnsiCodePage& SystemAnsiCodePage() { return SystemPage(); }
void SetSystemAnsiCodePage(const AnsiCodePage& page) { SystemPage() = page; }

}  // namespace orvex::uninstall
