#include "uninstall/windows_path.hpp"

#include <algorithm>

#include "safe_name.hpp"

namespace orvex::uninstall {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The rules look at single-byte characters only: a trail byte that happens to be "|" or "\\" is
// part of a double-byte character. A lead byte with nothing after it names no character at all.
PathProblem CheckName(std::string_view name, const AnsiCodePage& page) {
  char last = 0;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = page.CharLength(name, at);
    if (length == 0) return PathProblem::BadName;
    last = length == 1 ? name[at] : 0;
    at += length;
    if (length != 1) continue;
    const auto byte = static_cast<unsigned char>(last);
    if (last == ':') return PathProblem::StreamName;
    if (byte < 0x20 || std::string_view("<>\"|?*").find(last) != std::string_view::npos) {
      return PathProblem::BadName;
    }
  }
  if (last == '.' || last == ' ') return PathProblem::BadName;
  if (ace::IsReservedDeviceName(name)) return PathProblem::NetworkOrDevice;
  return PathProblem::None;
}

// Where the separator ending the name that starts at `from` lies (or text's end), walking by
// character so that a trail byte 0x5C does not end it.
std::size_t NameEnd(std::string_view text, std::size_t from, const AnsiCodePage& page) {
  while (from < text.size() && !(IsSeparator(text[from]) && page.CharLength(text, from) == 1)) {
    from += std::max<std::size_t>(page.CharLength(text, from), 1);
  }
  return std::min(from, text.size());
}

bool SameNames(const std::vector<std::string>& a, const std::vector<std::string>& b,
               std::size_t count, const AnsiCodePage& page) {
  return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count), b.begin(),
                    [&page](const std::string& x, const std::string& y) {
                      return page.SameIgnoringCase(x, y);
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

ParsedPath ParseAbsolutePath(std::string_view text, const AnsiCodePage& page) {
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
    const std::size_t end = NameEnd(text, start, page);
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
    if (const PathProblem problem = CheckName(name, page); problem != PathProblem::None) {
      result.problem = problem;
      return result;
    }
    result.path.parts.emplace_back(name);
  }
  return result;
}

std::optional<WinPath> PlaceOfFinalPath(std::string_view text, const AnsiCodePage& page) {
  constexpr std::string_view kLocal = "\\\\?\\";
  constexpr std::string_view kNetwork = "\\\\?\\UNC\\";
  if (text.starts_with(kNetwork)) {
    const std::string_view rest = text.substr(kNetwork.size());
    const std::size_t server_end = NameEnd(rest, 0, page);
    if (server_end == 0 || server_end == rest.size()) return std::nullopt;
    const std::size_t share_end = NameEnd(rest, server_end + 1, page);
    const std::string_view server = rest.substr(0, server_end);
    const std::string_view share = rest.substr(server_end + 1, share_end - server_end - 1);
    if (share.empty() || CheckName(server, page) != PathProblem::None ||
        CheckName(share, page) != PathProblem::None) {
      return std::nullopt;
    }
    ParsedPath below = ParseAbsolutePath("C:\\" + std::string(rest.substr(std::min(share_end + 1, rest.size()))), page);
    if (!below.ok()) return std::nullopt;
    below.path.drive = "\\\\" + std::string(server) + "\\" + std::string(share);
    return below.path;
  }
  if (!text.starts_with(kLocal)) return std::nullopt;
  ParsedPath local = ParseAbsolutePath(text.substr(kLocal.size()), page);
  if (!local.ok()) return std::nullopt;
  return local.path;
}

bool SamePath(const WinPath& a, const WinPath& b, const AnsiCodePage& page) {
  return a.parts.size() == b.parts.size() && page.SameIgnoringCase(a.drive, b.drive) &&
         SameNames(a.parts, b.parts, a.parts.size(), page);
}

bool IsInside(const WinPath& path, const WinPath& folder, const AnsiCodePage& page) {
  return path.parts.size() > folder.parts.size() && page.SameIgnoringCase(path.drive, folder.drive) &&
         SameNames(folder.parts, path.parts, folder.parts.size(), page);
}

}  // namespace orvex::uninstall
