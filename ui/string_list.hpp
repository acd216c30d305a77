// A list of text lines, the model behind memos and the program's own line lists (the uninstall
// record). Adding a line is amortised O(1); the joined text is built only when asked for.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class StringList {
 public:
  void Add(std::string line);
  void Clear();
  std::size_t Count() const { return lines_.size(); }
  const std::string& operator[](std::size_t index) const { return lines_.at(index); }
  const std::vector<std::string>& Lines() const { return lines_; }

  // Every line followed by CR LF, as a memo or a text file shows them ("" when empty).
  std::string Text() const;
  // Replaces the lines with those of `text`, split at CR LF, lone CR or lone LF; a final line
  // break does not start another line.
  void SetText(std::string_view text);

  // Called after every change; the memo uses it to know its window text is out of date.
  void OnChange(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  void Changed() {
    if (listener_) listener_();
  }
  std::vector<std::string> lines_;
  std::function<void()> listener_;
};

}  // namespace ui
