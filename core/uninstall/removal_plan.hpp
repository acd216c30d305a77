#pragma once
// What the uninstaller does with each line of UnInstall.dat, decided before anything is touched.
// It removes only two kinds of listed path:
//   - files below its own folder (the installation), and
//   - shortcut files ("*.lnk") below the user's Programs folder, at any depth.
// Anything else listed is left alone and reported; so is a line that is not a plain absolute
// drive path. UnInstall.exe and UnInstall.dat themselves are removed last, by the self-removal.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uninstall/record.hpp"
#include "uninstall/windows_path.hpp"

namespace orvex::uninstall {

// Where the uninstaller runs, as Windows reported it.
struct Places {
  WinPath own_folder;                     // the folder of UnInstall.exe: the installation
  WinPath own_exe;                        // UnInstall.exe itself
  std::vector<WinPath> programs_folders;  // the shell's Programs folder, and the registry's
                                          // "Start Menu" + "\Programs" (the installer named
                                          // the shortcuts by that one) when it differs
};

// Builds Places from the texts Windows gave. The uninstaller's own path must be a plain drive
// path (nothing otherwise: it then refuses to run); Programs folders that are not are dropped.
std::optional<Places> MakePlaces(std::string_view own_exe,
                                 const std::vector<std::string>& programs_folders);

// own_folder + "UnInstall.dat".
WinPath RecordPath(const Places& places);

enum class EntryKind {
  InstalledFile,  // below the own folder: removed
  Shortcut,       // a ".lnk" below a Programs folder: removed
  OwnFile,        // UnInstall.exe or UnInstall.dat: left to the self-removal
  Outside,        // anywhere else: never touched
  BadLine,        // not a plain absolute drive path: never touched
};

struct PlannedEntry {
  RecordLine line;
  EntryKind kind = EntryKind::BadLine;
  PathProblem problem = PathProblem::None;  // the cause of a BadLine
  WinPath path;                             // the parsed path (all kinds but BadLine)
  WinPath stop_folder;  // InstalledFile, Shortcut: emptied folders are tried up to, not
                        // including, this one (the own folder, or the Programs folder)
};

std::vector<PlannedEntry> PlanRemoval(const std::vector<RecordLine>& lines, const Places& places);

// The name the uninstaller asks and reports about: the game's shortcut name without ".lnk"
// (the first listed shortcut that is not the uninstaller's own "UnInstall ..." one), else the
// name of the own folder (the drive, for a root).
std::string InstallationName(const std::vector<PlannedEntry>& plan, const Places& places);

}  // namespace orvex::uninstall
