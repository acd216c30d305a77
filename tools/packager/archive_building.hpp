#pragma once
// The two ACE archives of a release: the payload appended to setup.exe (in memory) and the
// release archive of the game's files (as volumes NAME.ace, NAME.c00, ... in the output folder).

#include <cstdint>
#include <string>
#include <vector>

#include "pack_release.hpp"
#include "release_inputs.hpp"
#include "staged_output.hpp"

namespace orvex::pack {

// The payload archive, compressed, holding the files under the names the installer expects.
// Throws PackError (UnreadableInput, ArchiveFailed).
std::vector<std::uint8_t> BuildPayloadArchive(const std::vector<PayloadFile>& files);

// Writes the game's files as the release archive `archive_name`.ace and its further volumes,
// each at most options.volume_size bytes (0: one volume), compressed as the options say, staged
// in `output`. Returns the final names of the volumes in order, and counts the files' bytes on
// options.progress when given. Throws PackError.
std::vector<std::string> WriteReleaseArchive(const std::vector<GameEntry>& entries, const std::string& archive_name,
                                               const PackOptions& options, StagedOutput& output);

}  // namespace orvex::pack
