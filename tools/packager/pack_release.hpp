#pragma once
// Packaging a release: setup.exe (the template with the payload appended and its payload fields
// written), the release archive in volumes, and the NFO file, all in one output folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "progress_line.hpp"
#include "signing.hpp"

namespace orvex::pack {

struct PackOptions {
  std::filesystem::path release_folder;  // setup.ini, setup_1..3.mod, UnInstall.exe, orvex.nfo
  std::filesystem::path game_folder;     // empty: release_folder/game
  std::filesystem::path template_exe;    // setup.exe as built; empty: the kit's
  std::filesystem::path output_folder;
  std::string archive_name;              // NAME of NAME.ace, NAME.c00, ...; empty: from the release folder's name
  std::uint64_t volume_size = 0;         // bytes per volume; 0: one volume
  // How the release archive is compressed. The default is the smallest release: the strongest
  // level, solid, the largest dictionary. The installer reads it all in one pass anyway, and
  // its extractor decodes these archives as fast as the fast level's, in a window of 8 MiB.
  int method = 5;                        // 0 stored, 1 fast, 5 strongest
  bool solid = true;
  unsigned dictionary_bits = 22;         // 10..22: 2^bits bytes
  unsigned threads = 0;                  // not solid: files compressed at once; 0: one per processor
  std::filesystem::path kit_folder;      // the kit's files; empty: the installation's, if any
  SigningOptions signing;                // when enabled: UnInstall.exe and setup.exe are signed
  progress::ProgressLine* progress = nullptr;  // counts the game's bytes as they are packed
};

struct PackReport {
  std::uint64_t image_size = 0;      // PayloadOffset
  std::uint64_t payload_length = 0;  // PayloadLength
  std::vector<std::string> written;  // final file names, in the order written
  std::vector<std::string> notes;    // things the user should know (stale volumes removed, ...)
  std::vector<std::string> signed_files;  // the files signed, in the order signed
  std::vector<std::string> warnings; // setup.ini does not suit the game (packaged all the same)
  std::string archive_name;          // the name used
};

// Throws PackError naming the cause; on failure nothing in the output folder has changed.
PackReport PackRelease(const PackOptions& options);

// Why NAME cannot name the release archive, or empty when it can.
std::string ArchiveNameProblem(const std::string& name);

// The archive name a release folder suggests: its name in lower case, with '_' for every
// character an archive name cannot hold ("My Game 2" gives "my_game_2"); "release" when nothing
// usable is left.
std::string ArchiveNameFor(const std::filesystem::path& release_folder);

}  // namespace orvex::pack
