#include "uninstall/windows_path.hpp"

#include <algorithm>

#include "rules/text_1252.hpp"
#include "safe_name.hpp"

namespace orvex::uninstall {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

PathProblem CheckName(std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ':') return PathProblem::StreamName;
    if (byte < 0x20 || std::string_view("<>\"|?*").find(c) != std::string_view::npos) {
      return PathProblem::BadName;
    }
  }
  if (name.back() == '.' || name.back() == ' ') return PathProblem::BadName;
  if (ace::IsReservedDeviceName(name)) return PathProblem::NetworkOrDevice;
  return PathProblem::None;
}

bool SameNames(const std::vector<std::string>& a, const std::vector<std::string>& b,
               std::size_t count) {
  return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count), b.begin(),
                    [](const std::string& x, const std::string& y) {
                      return rules::EqualsIgnoringCase(x, y);
                    });
}

}  // namespace

std::string WinPath::Text() const {
  std::string text = drive;
  if (parts.empty()) return text + "\\";
  for (const std::string& part : parts) {
    text += '\\';
    text += part;
  }
  return text;
}

WinPath WinPath::Parent() const {
  WinPath parent = *this;
  if (!parent.parts.empty()) parent.parts.pop_back();
  return parent;
}

ParsedPath ParseAbsolutePath(std::string_view text) {
  ParsedPath result;
  if (text.empty()) {
    result.problem = PathProblem::Empty;
    return result;
  }
  if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
    result.problem = PathProblem::NetworkOrDevice;
    return result;
  }
  if (text.size() > kMaxPathChars) {
    result.problem = PathProblem::TooLong;
    return result;
  }
  if (text.size() < 3 || !IsDriveLetter(text[0]) || text[1] != ':' || !IsSeparator(text[2])) {
    result.problem = PathProblem::NotAbsolute;
    return result;
  }
  result.path.drive = std::string(text.substr(0, 2));
  std::size_t start = 3;
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view name = text.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (result.path.parts.empty()) {
        result.problem = PathProblem::EscapesRoot;
        return result;
      }
      result.path.parts.pop_back();
      continue;
    }
    if (const PathProblem problem = CheckName(name); problem != PathProblem::None) {
      result.problem = problem;
      return result;
    }
    result.path.parts.emplace_back(name);
  }
  return result;
}

std::optional<WinPath> PlaceOfFinalPath(std::string_view text) {
  constexpr std::string_view kLocal = "\\\\?\\";
  constexpr std::string_view kNetwork = "\\\\?\\UNC\\";
  if (text.starts_with(kNetwork)) {
    const std::string_view rest = text.substr(kNetwork.size());
    const std::size_t server_end = rest.find('\\');
    if (server_end == 0 || server_end == std::string_view::npos) return std::nullopt;
    const std::size_t share_end = std::min(rest.find('\\', server_end + 1), rest.size());
    const std::string_view server = rest.substr(0, server_end);
    const std::string_view share = rest.substr(server_end + 1, share_end - server_end - 1);
    if (share.empty() || CheckName(server) != PathProblem::None || CheckName(share) != PathProblem::None) {
      return std::nullopt;
    }
    ParsedPath below = ParseAbsolutePath("C:\\" + std::string(rest.substr(std::min(share_end + 1, rest.size()))));
    if (!below.ok()) return std::nullopt;
    below.path.drive = "\\\\" + std::string(server) + "\\" + std::string(share);
    return below.path;
  }
  if (!text.starts_with(kLocal)) return std::nullopt;
  ParsedPath local = ParseAbsolutePath(text.substr(kLocal.size()));
  if (!local.ok()) return std::nullopt;
  return local.path;
}

bool SamePath(const WinPath& a, const WinPath& b) {
  return a.parts.size() == b.parts.size() && rules::EqualsIgnoringCase(a.drive, b.drive) &&
         SameNames(a.parts, b.parts, a.parts.size());
}

bool IsInside(const WinPath& path, const WinPath& folder) {
  return path.parts.size() > folder.parts.size() &&
         rules::EqualsIgnoringCase(path.drive, folder.drive) &&
         SameNames(folder.parts, path.parts, folder.parts.size());
}

}  // namespace orvex::uninstall
