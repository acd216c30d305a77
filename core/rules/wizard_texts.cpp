#include "rules/wizard_texts.hpp"

#include "rules/concat.hpp"

namespace orvex::rules {

std::string DefaultDestination(std::string_view publisher, std::string_view game_name) {
  return Concat({"C:\\", publisher, "\\", game_name});
}

std::string WelcomeText(std::string_view game_name) {
  return Concat({"Welcome to the ", game_name, " Setup program.", "\r",
                 "This program will install ", game_name, " on your computer."});
}

std::string GameFilesCaption(std::string_view game_name) {
  return Concat({game_name, " Game Files"});
}

std::string GameFilesDescription(std::string_view game_name) {
  return Concat({"Everything you need to play ", game_name, "."});
}

std::string DestinationBoxCaption(std::string_view game_name) {
  return Concat({game_name, " Destination Directory"});
}

std::string NowInstallingText(std::string_view game_name) {
  return Concat({game_name, " is now installing."});
}

std::vector<std::string> SettingsSummary(const SummaryInputs& in) {
  return {
      "Components",
      "",
      GameFilesCaption(in.game_name),
      "    Destination Directory:",
      Concat({"        ", in.destination}),
      Concat({"    Disk Space Required: ", in.disk_space}),
      "",
      "Company Name:",
      Concat({"    ", in.publisher}),
      "Product Name:",
      Concat({"    ", in.game_name}),
  };
}

bool EnsureDestination(std::string_view destination,
                       const std::function<bool(std::string_view)>& directory_exists,
                       const std::function<bool(std::string_view)>& force_directories) {
  if (destination.empty()) return false;
  return directory_exists(destination) || force_directories(destination);
}

bool IsWholeDrive(std::string_view destination) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  while (!destination.empty() && separator(destination.back())) destination.remove_suffix(1);
  const bool letter = destination.size() == 2 && destination[1] == ':' &&
                      ((destination[0] >= 'A' && destination[0] <= 'Z') || (destination[0] >= 'a' && destination[0] <= 'z'));
  if (letter) return true;
  // "\\server\share": two leading separators, then exactly two names.
  if (destination.size() < 3 || !separator(destination[0]) || !separator(destination[1])) return false;
  const std::string_view rest = destination.substr(2);
  std::size_t names = 0;
  bool in_name = false;
  for (const char c : rest) {
    if (separator(c)) {
      in_name = false;
    } else if (!in_name) {
      in_name = true;
      ++names;
    }
  }
  return names <= 2;
}

Message WholeDriveMessage(std::string_view destination) {
  return {Concat({"Cannot Install Into A Whole Drive", "\r", destination, "\r",
                  "Choose a folder on it instead."}),
          "Error", MessageIcon::Warning};
}

Message CannotCreateDirectoryMessage(std::string_view destination) {
  return {Concat({"Cannot Create Directory", "\r", destination}), "Error", MessageIcon::Warning};
}

}  // namespace orvex::rules
