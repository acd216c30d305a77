#include "ui/text_rules.hpp"

#include <cctype>

namespace ui {

std::string WithFinalStop(std::string_view text) {
  std::string result(text);
  if (!result.empty() && static_cast<unsigned char>(result.back()) > static_cast<unsigned char>('.'))
    result += '.';
  return result;
}

char AcceleratorOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(caption[i + 1]);
    return static_cast<char>(c < 0x80 ? std::tolower(c) : c);
  }
  return 0;
}

std::string WithoutAccelerators(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == '&') continue;
    shown += caption[i];
  }
  return shown;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::string WithCrLfBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  const auto lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) result += "\r\n";
    result += lines[i];
  }
  return result;
}

}  // namespace ui
