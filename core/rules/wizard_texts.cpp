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

Message CannotCreateDirectoryMessage(std::string_view destination) {
  return {Concat({"Cannot Create Directory", "\r", destination}), "Error", MessageIcon::Warning};
}

}  // namespace orvex::rules
