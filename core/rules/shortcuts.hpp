#pragma once
// The Start Menu shortcuts made after a complete installation: one for the game, and one for the
// uninstaller when Uninstall Support is checked. Both live in the publisher's folder under the
// user's Programs folder; the uninstall list then names them by the registry's Start Menu folder.

#include <string>
#include <string_view>
#include <vector>

namespace orvex::rules {

// One shortcut as the program describes it.
struct ShortcutItem {
  std::string Description;   // the link's comment
  std::string TargetFile;    // what it starts
  std::string PathExtra;     // subfolder under the Programs folder
  std::string ShortCutName;  // file name of the link

  bool operator==(const ShortcutItem&) const = default;
};

struct ShortcutInputs {
  std::string_view game_name;
  std::string_view publisher;
  std::string_view game_exe_file;  // relative to the destination, may hold subfolders
  std::string_view install_dir;    // ends in "\"
  std::string_view start_menu;     // the user's "Start Menu" shell folder value; empty if absent
  bool uninstall_checked;
};

struct ShortcutPlan {
  std::vector<ShortcutItem> items;           // the game's, then the uninstaller's
  std::vector<std::string> uninstall_lines;  // added to the uninstall list, in this order
};

// What CreateShortCuts makes. The game's link always; with Uninstall Support cleared it stops
// there: no uninstaller link and no lines for the uninstall list (which is not written then).
ShortcutPlan CreateShortCuts(const ShortcutInputs& in);

// A shortcut as it lands on disk.
struct ShortcutFile {
  std::string folder;       // created if missing, one level only; ends in "\"
  std::string path;         // folder + the link's file name
  std::string target;
  std::string working_dir;  // the target's directory, ending in "\"
  std::string comment;

  bool operator==(const ShortcutFile&) const = default;
};

// Where and how item is made under programs_folder (as the shell reports it). The folder is
// programs_folder, "\", then PathExtra without leading "\" and with one trailing "\" (an empty
// PathExtra puts the link in the Programs folder itself). The file name is the file-name part of
// ShortCutName with its extension set to ".lnk". No arguments, no icon, no hot key, normal window.
ShortcutFile ResolveShortcut(std::string_view programs_folder, const ShortcutItem& item);

}  // namespace orvex::rules
