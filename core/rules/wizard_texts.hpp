#pragma once
// Texts of the install wizard that are built from the release strings, and its destination
// rules. All plain concatenation: a release string that is empty or odd only spoils the texts
// built from it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/message.hpp"

namespace orvex::rules {

// "C:\" + publisher + "\" + game_name: where the game goes unless the user chooses otherwise.
std::string DefaultDestination(std::string_view publisher, std::string_view game_name);

// The Welcome page's first label; its line break is a lone carriage return.
std::string WelcomeText(std::string_view game_name);
// Caption of the game-files check box: game_name + " Game Files".
std::string GameFilesCaption(std::string_view game_name);
// Line under the game-files box: "Everything you need to play " + game_name + ".".
std::string GameFilesDescription(std::string_view game_name);
// Caption of the destination group box: game_name + " Destination Directory".
std::string DestinationBoxCaption(std::string_view game_name);
// Copying Files page's first line: game_name + " is now installing.".
std::string NowInstallingText(std::string_view game_name);

struct SummaryInputs {
  std::string_view game_name;
  std::string_view publisher;
  std::string_view disk_space;   // the release's text, unchanged
  std::string_view destination;  // the destination line of the page, unchanged
};

// The eleven lines of the Start Copying Files page's settings summary, in order. The memo is
// emptied before they are added, so it never holds more than these.
std::vector<std::string> SettingsSummary(const SummaryInputs& in);

// Leaving Select Components: the destination must exist or be created with all its missing
// parents. An empty destination counts as one that cannot be created and never reaches the file
// system. The two operations are the platform's (exists; create with parents, true when the
// directory exists afterwards).
bool EnsureDestination(std::string_view destination,
                       const std::function<bool(std::string_view)>& directory_exists,
                       const std::function<bool(std::string_view)>& force_directories);

// A destination that is a whole drive or share ("D:\", "D:", "\\server\share\"): refused before
// anything is made, since the uninstaller's installation is the folder it was installed into and
// a whole drive can never be that.
bool IsWholeDrive(std::string_view destination);
// Shown when the destination is a whole drive: caption "Error", warning icon.
Message WholeDriveMessage(std::string_view destination);

// Shown when EnsureDestination fails: "Cannot Create Directory", a lone carriage return and the
// destination; caption "Error", warning icon.
Message CannotCreateDirectoryMessage(std::string_view destination);

}  // namespace orvex::rules
