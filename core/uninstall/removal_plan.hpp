#pragma once
// What the uninstaller does with each line of UnInstall.dat, decided before anything is touched.
// It removes only two kinds of listed path:
//   - files below its own folder (the installation), and
//   - shortcut files ("*.lnk") below the user's Programs folder, at any depth.
// Anything else listed is left alone and reported; so is a line that is not a plain absolute
// drive path. UnInstall.exe and UnInstall.dat themselves are removed last, by the self-removal.
//
// A path's text alone does not say where it leads. Asked through a DiskView, the plan judges
// each line by its long names (an 8.3 name such as "C:\GAMES~1" is the folder it stands for,
// inside or out), and leaves alone a file that really lies outside the installation: one
// reached through a junction or symbolic link inside it that points elsewhere, or itself such a
// link.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uninstall/record.hpp"
#include "uninstall/report_texts.hpp"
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
// path below a drive's root folder (nothing otherwise: it then refuses to run, so a drive's root
// is never taken for an installation); Programs folders that are not plain paths are dropped.
std::optional<Places> MakePlaces(std::string_view own_exe,
                                 const std::vector<std::string>& programs_folders);

// own_folder + "UnInstall.dat".
WinPath RecordPath(const Places& places);

// The folder a removable path lies in: the own folder, else the deepest Programs folder holding
// it; nothing when it lies in neither.
std::optional<WinPath> RootOf(const WinPath& path, const Places& places);

// Where a file or folder really is.
struct Location {
  bool exists = false;
  std::optional<WinPath> real;  // through junctions and symbolic links, long names; nothing when
                                // it exists but its place cannot be told (a network location)
};

// What the disk says about paths, asked before anything is removed (the Windows edge answers
// from the file system, tests from a table).
class DiskView {
 public:
  virtual ~DiskView() = default;
  // The path with every name that exists on the disk in its long form; the rest as given.
  virtual WinPath LongForm(const WinPath& path) const = 0;
  virtual Location Locate(const WinPath& path) const = 0;
};

enum class Reach {
  Inside,   // it really lies in the root
  Outside,  // it, or the folder it would be in, is somewhere else
  Missing,  // nothing there, in a folder that is the root's or does not exist: nothing to remove
  Unknown,  // it (or its folder, or the root) exists, but where it really is cannot be told
};
// Where the listed file really lies, measured against `root`'s real place: a file that is itself
// a link to elsewhere lies elsewhere too (removing it could take its target with it).
Reach FileReach(const WinPath& path, const WinPath& root, const DiskView& disk);
// Whether an (empty) folder may be removed: it is no link itself, and it really lies in `root`.
bool FolderMayGo(const WinPath& folder, const WinPath& root, const DiskView& disk);

enum class EntryKind {
  InstalledFile,  // below the own folder: removed
  Shortcut,       // a ".lnk" below a Programs folder: removed
  OwnFile,        // UnInstall.exe or UnInstall.dat: left to the self-removal
  Outside,        // anywhere else: never touched
  ThroughLink,    // below the own folder or Programs by name, but really elsewhere (it is,
                  // or lies behind, a junction or symbolic link leading out): never touched
  BadLine,        // not a plain absolute drive path: never touched
  Unjudged,       // below the own folder or Programs by name, but where it really lies cannot
                  // be told: never touched, and a failure (the record and uninstaller stay)
};

struct PlannedEntry {
  RecordLine line;
  EntryKind kind = EntryKind::BadLine;
  PathProblem problem = PathProblem::None;  // the cause of a BadLine
  WinPath path;                             // the parsed path (all kinds but BadLine)
  WinPath stop_folder;  // InstalledFile, Shortcut: emptied folders are tried up to, not
                        // including, this one (the own folder, or the Programs folder)
};

// Whether a listed shortcut is one the installation made: what it starts (its stored target)
// lies inside the installation. Anything else under Programs (another program's shortcut, one
// in Startup, a file that is no shortcut) is not the installation's to remove.
bool ShortcutStartsTheInstallation(const std::optional<std::string>& target, const Places& places);

// Why an entry that is not removed stays, for the report; nothing for the kinds that are removed
// (and for the uninstaller's own files).
std::optional<NotRemoved> LeftAlone(const PlannedEntry& entry);

// Judged by the text of each line alone.
std::vector<PlannedEntry> PlanRemoval(const std::vector<RecordLine>& lines, const Places& places);
// Judged by the long form of each line, and by where the folder of each removable one really is.
std::vector<PlannedEntry> PlanRemoval(const std::vector<RecordLine>& lines, const Places& places,
                                      const DiskView& disk);

// The name the uninstaller asks and reports about: the game's shortcut name without ".lnk"
// (the first listed shortcut that is not the uninstaller's own "UnInstall ..." one), else the
// name of the own folder (the drive, for a root).
std::string InstallationName(const std::vector<PlannedEntry>& plan, const Places& places);

}  // namespace orvex::uninstall
