#include "uninstall/record.hpp"

namespace orvex::uninstall {

std::vector<RecordLine> SplitRecord(std::string_view bytes) {
  std::vector<RecordLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({lines.size() + 1, std::string(text)});
    start = next;
  }
  return lines;
}

}  // namespace orvex::uninstall
