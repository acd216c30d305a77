#pragma once
// Finding the release archive next to the installer and counting its volumes. The release is one
// ACE archive ("*.ace"), possibly split into volumes named like it with ".c" and a suffix
// (game.ace, game.c00, game.c01). The installer's own "setup.ace", when the directory lists it
// first, is passed over.
//
// The rules work on the installer directory's listing: every name in it (files and directories
// alike), in the order the file system lists them. Names match without regard to case.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rules/message.hpp"

namespace orvex::rules {

// A name the search mask "*.ace" matches: anything ending in ".ace".
bool MatchesAceMask(std::string_view name);

// A name the volume mask stem + ".c*" matches: stem, ".c", then anything (game.cfg included).
bool MatchesVolumeMask(std::string_view name, std::string_view stem);

// An archive file name without its last four characters (game.ace gives game).
std::string ArchiveStemOf(std::string_view archive_name);

enum class ArchiveSearch {
  Found,
  NoArchive,         // no "*.ace" at all: ArchiveNotFoundMessage, then the wizard steps back
  OnlySetupArchive,  // "setup.ace" listed first and nothing after it: nothing taken, no message
};

struct ArchiveDiscovery {
  ArchiveSearch result;
  std::string ArchivePath;  // installer_dir + the name taken; empty unless Found
  std::string ArchiveStem;  // the name taken without its last four characters
};

// The archive to install. Only the first two matches are looked at: the first is taken unless
// it is "setup.ace" (any case); then the second is taken, whatever its name. installer_dir ends
// in "\" (DirectoryPart of the program's path).
ArchiveDiscovery FindArchive(std::string_view installer_dir, std::span<const std::string> listing);

// "Archive to unpack cannot be found!", caption "Fatal Error", warning icon.
Message ArchiveNotFoundMessage();

// Whether archive_path ends in "ace" (any case). A path shorter than three characters never does.
bool IsAcePath(std::string_view archive_path);

struct VolumeCountResult {
  bool IsAce;
  std::int32_t VolumeCount;  // the .ace file and every volume-mask match; 0 when !IsAce
};

// The volumes of the archive taken: the .ace file itself plus every listed name matching
// ArchiveStem + ".c*". Nothing is counted for a path that is not an .ace one (no archive taken).
VolumeCountResult CountVolumes(std::string_view archive_path, std::string_view archive_stem,
                               std::span<const std::string> listing);

}  // namespace orvex::rules
