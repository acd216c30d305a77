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

}  // namespace

std::optional<std::string> release_info_value(std::string_view ini, std::string_view key) {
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

std::vector<std::string> check_release_description(std::string_view ini,
                                                   const std::vector<GameEntry>& game,
                                                   std::uint64_t game_bytes) {
  std::vector<std::string> warnings;
  for (const char* key : {"Game_Name", "Publisher", "DiskSpace", "ModAuth_1", "ModAuth_2",
                          "ModAuth_3", "GameEXEFile"}) {
    if (!release_info_value(ini, key)) {
      warnings.push_back(std::string("setup.ini has no ") + key +
                         " in [Release_Info]: the installer will show ERROR for it");
    }
  }

  // The wizard converts all of DiskSpace but its last three characters: "400 MB" gives 400.
  if (const auto space = release_info_value(ini, "DiskSpace")) {
    const std::size_t digits = space->size() >= 3 ? space->size() - 3 : 0;
    const std::string number = space->substr(0, digits);
    const bool well_formed = !number.empty() && number.size() <= 9 &&
                             std::all_of(number.begin(), number.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; }) &&
                             space->substr(digits) == " MB";
    const std::uint64_t needed = (game_bytes + (1 << 20) - 1) >> 20;
    if (!well_formed) {
      warnings.push_back("setup.ini's DiskSpace '" + *space +
                         "' is not a whole number followed by \" MB\": the wizard cannot use it");
    } else if (std::stoull(number) < needed) {
      warnings.push_back("setup.ini's DiskSpace says " + *space + ", but the game's files take " +
                         std::to_string(needed) + " MB");
    }
  }

  if (const auto exe = release_info_value(ini, "GameEXEFile")) {
    const bool present = std::any_of(game.begin(), game.end(), [&](const GameEntry& entry) {
      return !entry.is_directory && lower(entry.stored_name) == lower(*exe);
    });
    if (!present) {
      warnings.push_back("setup.ini's GameEXEFile '" + *exe +
                         "' is not among the game's files: the Start Menu shortcut would point to nothing");
    }
  }
  return warnings;
}

}  // namespace orvex::pack
