#pragma once
// The parts of a release folder: the five files that go into setup.exe's payload, the NFO file,
// and the game's folder whose files make the release archive.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kit_files.hpp"

namespace orvex::pack {

struct PayloadFile {
  std::string stored_name;  // the name the installer looks for in its workspace
  std::filesystem::path source;
};

struct ReleaseInputs {
  std::vector<PayloadFile> payload;  // setup.ini, setup_1.mod .. setup_3.mod, UnInstall.exe
  std::vector<std::string> from_kit; // the payload files taken from the kit, not the release
  std::filesystem::path nfo;
  std::filesystem::path game_folder;
};

// Finds the files in `release_folder`, whatever the case of their names (a release put together
// on Windows may say Setup.ini). `game_folder` empty means release_folder/game. With a kit, the
// tunes and UnInstall.exe the release folder lacks are the kit's. Throws PackError
// (MissingInput) naming what is missing, or BadInput when two files differ only in case.
ReleaseInputs FindReleaseInputs(const std::filesystem::path& release_folder,
                                  const std::filesystem::path& game_folder, const KitFiles* kit = nullptr);

struct GameEntry {
  std::string stored_name;  // relative path with '\' separators, as the archive holds it
  std::filesystem::path source;
  bool is_directory = false;
  std::uint32_t dos_time = 0;
};

// Every folder and file under `game_folder`, each folder before its contents, names in byte
// order, so the same folder always gives the same archive. Throws PackError: MissingInput for
// an empty folder, BadInput for a name a Windows file system cannot hold or a symbolic link,
// UnreadableInput for a folder that cannot be listed.
std::vector<GameEntry> ListGameEntries(const std::filesystem::path& game_folder);

// A file time as an MS-DOS date and time in the packing machine's local time, as ACE records
// entry times (the extractor gives it back as local time, so the installed file shows the time
// the release maker saw); odd seconds round down, times before 1980 or after 2107 are clamped.
std::uint32_t DosTimeOf(std::filesystem::file_time_type time);

}  // namespace orvex::pack
