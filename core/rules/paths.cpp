#include "rules/paths.hpp"

namespace orvex::rules {
namespace {

// Index just past the last separator, 0 when there is none.
std::size_t NameStart(std::string_view path) {
  const std::size_t last = path.find_last_of("\\:");
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

std::string_view FileNamePart(std::string_view path) { return path.substr(NameStart(path)); }

std::string_view DirectoryPart(std::string_view path) { return path.substr(0, NameStart(path)); }

std::string WithTrailingBackslash(std::string_view dir) {
  std::string result(dir);
  if (result.empty() || result.back() != '\\') result += '\\';
  return result;
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const std::size_t name_start = NameStart(path);
  const std::size_t dot = path.find_last_of('.');
  const std::size_t cut = (dot != std::string_view::npos && dot >= name_start) ? dot : path.size();
  std::string result(path.substr(0, cut));
  result += ext;
  return result;
}

}  // namespace orvex::rules
