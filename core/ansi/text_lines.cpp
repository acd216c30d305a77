#include "ansi/text_lines.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace orvex::ansi {

TextLines SplitLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  TextLines lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(bytes.substr(start, i - start));
    i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::size_t MaxLineLength(const TextLines& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  return longest;
}

LoadedText LoadLinesFromFile(const std::filesystem::path& path) {
  LoadedText result;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    result.error = "cannot read " + path.string() + ": it is a directory";
    return result;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "cannot open " + path.string() + ": " + std::strerror(errno ? errno : ENOENT);
    return result;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    result.error = "cannot read " + path.string();
    return result;
  }
  result.lines = SplitLines(bytes);
  result.ok = true;
  return result;
}

}  // namespace orvex::ansi
