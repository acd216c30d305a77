#include "safe_name.hpp"

#include <array>

namespace orvex::ace {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

char to_upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (to_upper_ascii(a[i]) != to_upper_ascii(b[i])) return false;
  }
  return true;
}

NameVerdict check_component(std::string_view component) {
  if (component == "..") return NameVerdict::DotDot;
  for (char c : component) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return NameVerdict::ControlCharacter;
    if (c == ':') return NameVerdict::DriveOrColon;
    if (c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') return NameVerdict::ForbiddenCharacter;
  }
  if (component.back() == '.' || component.back() == ' ') return NameVerdict::TrailingDotOrSpace;
  if (IsReservedDeviceName(component)) return NameVerdict::ReservedDevice;
  return NameVerdict::Safe;
}

}  // namespace

// Windows opens a device for these base names whatever extension follows ("nul.txt",
// "COM1.tar.gz"), and it drops spaces before the extension ("NUL .txt" is NUL). The digits are
// 0 to 9 and the ANSI superscripts 1-3 (0xB9, 0xB2, 0xB3), which Windows also treats as device
// numbers.
bool IsReservedDeviceName(std::string_view component) {
  std::string_view base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  static constexpr std::array<std::string_view, 6> plain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view name : plain) {
    if (equals_ignoring_case(base, name)) return true;
  }
  if (base.size() == 4 && (equals_ignoring_case(base.substr(0, 3), "COM") || equals_ignoring_case(base.substr(0, 3), "LPT"))) {
    const unsigned char digit = static_cast<unsigned char>(base[3]);
    return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
  }
  return false;
}

SafeName SafeNameOf(std::string_view stored) {
  SafeName result;
  if (stored.size() >= 2 && is_separator(stored[0]) && is_separator(stored[1])) {
    result.verdict = NameVerdict::UncOrDevicePath;
    return result;
  }
  if (!stored.empty() && is_separator(stored[0])) {
    result.verdict = NameVerdict::Absolute;
    return result;
  }
  // A colon anywhere is refused before looking at components, so "C:x" and "a\b:c" report the
  // drive rule rather than a later one.
  if (stored.find(':') != std::string_view::npos) {
    result.verdict = NameVerdict::DriveOrColon;
    return result;
  }

  std::vector<std::string> components;
  size_t start = 0;
  while (start <= stored.size()) {
    size_t end = start;
    while (end < stored.size() && !is_separator(stored[end])) ++end;
    const std::string_view component = stored.substr(start, end - start);
    // Empty components ("a\\b", a trailing separator) and "." add nothing to the path.
    if (!component.empty() && component != ".") {
      const NameVerdict verdict = check_component(component);
      if (verdict != NameVerdict::Safe) {
        result.verdict = verdict;
        return result;
      }
      components.emplace_back(component);
    }
    start = end + 1;
  }
  if (components.empty()) {
    result.verdict = NameVerdict::Empty;
    return result;
  }
  result.verdict = NameVerdict::Safe;
  result.components = std::move(components);
  return result;
}

std::string JoinComponents(const std::vector<std::string>& components, char separator) {
  std::string joined;
  for (const std::string& component : components) {
    if (!joined.empty()) joined += separator;
    joined += component;
  }
  return joined;
}

const char* describe(NameVerdict verdict) {
  switch (verdict) {
    case NameVerdict::Safe: return "safe";
    case NameVerdict::Empty: return "the name is empty";
    case NameVerdict::Absolute: return "the name is an absolute path";
    case NameVerdict::UncOrDevicePath: return "the name is a network or device path";
    case NameVerdict::DriveOrColon: return "the name holds a drive letter or a ':'";
    case NameVerdict::DotDot: return "the name holds a '..' component";
    case NameVerdict::ReservedDevice: return "the name holds a reserved device name";
    case NameVerdict::TrailingDotOrSpace: return "a part of the name ends in a dot or a space";
    case NameVerdict::ControlCharacter: return "the name holds a control character";
    case NameVerdict::ForbiddenCharacter: return "the name holds one of < > \" | ? *";
    case NameVerdict::PassesLink: return "the path passes a link below the destination";
  }
  return "the name is not allowed";
}

}  // namespace orvex::ace
