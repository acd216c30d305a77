#include "ui/string_list.hpp"

#include "ui/text_rules.hpp"

namespace ui {

void StringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  Changed();
}

void StringList::Clear() {
  lines_.clear();
  Changed();
}

std::string StringList::Text() const {
  std::size_t size = 0;
  for (const auto& line : lines_) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void StringList::SetText(std::string_view text) {
  lines_.clear();
  if (!text.empty()) {
    lines_ = SplitLines(text);
    // "a\r\n" is one line "a", not "a" and an empty one.
    if (text.back() == '\r' || text.back() == '\n') lines_.pop_back();
  }
  Changed();
}

}  // namespace ui
