#pragma once
// `orvex-pack init DIR`: a release folder to start from, with a commented setup.ini naming every
// key the installer reads, the kit's three tunes, an NFO template and an empty game folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kit_files.hpp"

namespace orvex::pack {

// setup.ini with every key of [Release_Info], each explained, CR LF line ends.
std::string SetupIniTemplate();

// orvex.nfo: a boxed text in code page 437 (80 columns, CR LF), to be replaced by the release's own.
std::vector<std::uint8_t> NfoTemplate();

// Writes the release folder DIR (created; it must not exist or be empty, so nothing is ever
// overwritten). Throws PackError naming the cause. Returns the names written.
std::vector<std::string> WriteReleaseTemplate(const std::filesystem::path& folder, const KitFiles& kit);

}  // namespace orvex::pack
