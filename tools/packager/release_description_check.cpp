#include "release_description_check.hpp"

#include <algorithm>
#include <cctype>

namespace orvex::pack {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

constexpr std::string_view kNotInNames = "<>:\"/\\|?*";

// Why `name` cannot be one folder's name on Windows, or empty.
std::string FolderNameProblem(std::string_view name) {
  if (trim(name).empty()) return "is empty";
  for (unsigned char c : name) {
    if (c < 0x20 || kNotInNames.find(static_cast<char>(c)) != std::string_view::npos) {
      return "holds a character a folder name cannot have (<>:\"/\\|?* or a control character)";
    }
  }
  if (name.back() == '.' || name.back() == ' ') return "ends in a dot or a blank, which Windows drops";
  return "";
}

// Why `path` cannot name a file inside the destination folder, or empty.
std::string RelativePathProblem(std::string_view path) {
  if (path.empty()) return "is empty";
  if (path.front() == '\\' || path.front() == '/') return "starts with a backslash";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") return "leads out of the destination folder";
    if (part == "." || !FolderNameProblem(part).empty()) {
      return "is not a relative path of valid names separated by backslashes";
    }
    start = end + 1;
  }
  return "";
}

}  // namespace

std::optional<std::string> ReleaseInfoValue(std::string_view ini, std::string_view key) {
  bool in_section = false;
  std::size_t start = 0;
  while (start <= ini.size()) {
    std::size_t end = ini.find('\n', start);
    if (end == std::string_view::npos) end = ini.size();
    const std::string_view line = trim(ini.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      in_section = close != std::string_view::npos &&
                   lower(trim(line.substr(1, close - 1))) == "release_info";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!in_section || equals == std::string_view::npos) continue;
    if (lower(trim(line.substr(0, equals))) != lower(key)) continue;
    std::string_view value = trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
  }
  return std::nullopt;
}

DescriptionFindings CheckReleaseDescription(std::string_view ini, const std::vector<GameEntry>& game,
                                              std::uint64_t game_bytes) {
  DescriptionFindings found;
  for (const char* key : {"Game_Name", "Publisher", "DiskSpace", "ModAuth_1", "ModAuth_2", "ModAuth_3", "GameEXEFile"}) {
    if (!ReleaseInfoValue(ini, key)) {
      found.errors.push_back(std::string("setup.ini has no ") + key +
                             " in [Release_Info]: the installer would show ERROR for it");
    }
  }

  // Both name folders: the default destination and the Start Menu folder.
  for (const char* key : {"Game_Name", "Publisher"}) {
    if (const auto value = ReleaseInfoValue(ini, key); value && !FolderNameProblem(*value).empty()) {
      found.errors.push_back(std::string("setup.ini's ") + key + " '" + *value + "' " + FolderNameProblem(*value) +
                             ": the installer makes a folder of that name");
    }
  }

  // The wizard converts all of DiskSpace but its last three characters: "400 MB" gives 400.
  if (const auto space = ReleaseInfoValue(ini, "DiskSpace")) {
    const std::size_t digits = space->size() >= 3 ? space->size() - 3 : 0;
    const std::string number = space->substr(0, digits);
    const bool well_formed = !number.empty() && number.size() <= 9 &&
                             std::all_of(number.begin(), number.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; }) &&
                             space->substr(digits) == " MB";
    const std::uint64_t needed = (game_bytes + (1 << 20) - 1) >> 20;
    if (!well_formed) {
      found.errors.push_back("setup.ini's DiskSpace '" + *space +
                             "' is not a whole number followed by \" MB\": the wizard cannot convert it");
    } else if (std::stoull(number) < needed) {
      found.warnings.push_back("setup.ini's DiskSpace says " + *space + ", but the game's files take " +
                               std::to_string(needed) + " MB");
    }
  }

  if (const auto exe = ReleaseInfoValue(ini, "GameEXEFile")) {
    if (const std::string problem = RelativePathProblem(*exe); !problem.empty()) {
      found.errors.push_back("setup.ini's GameEXEFile '" + *exe + "' " + problem +
                             ": it is appended to the destination folder");
    } else {
      const bool present = std::any_of(game.begin(), game.end(), [&](const GameEntry& entry) {
        return !entry.is_directory && lower(entry.stored_name) == lower(*exe);
      });
      if (!present) {
        found.warnings.push_back("setup.ini's GameEXEFile '" + *exe +
                                 "' is not among the game's files: the Start Menu shortcut would point to nothing");
      }
    }
  }
  return found;
}

}  // namespace orvex::pack
