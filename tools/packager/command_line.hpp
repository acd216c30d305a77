#pragma once
// orvex-pack's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pack_release.hpp"

namespace orvex::pack {

extern const char kUsage[];

struct CommandLine {
  bool show_help = false;
  bool init = false;                  // `init DIR`: write a release folder to start from
  std::filesystem::path init_folder;
  bool quiet = false;                 // --quiet: no progress line even on a terminal
  PackOptions options;                // options.kit_folder also serves init
};

// Throws PackError (BadArguments) for an unknown option, a missing value or a missing required
// argument. `args` excludes the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// "1474560", "1440k", "2M" (k = 1024 bytes, M = 1024 k). Nothing for anything else.
std::optional<std::uint64_t> ParseSize(const std::string& text);

// The smallest volume the packager writes: each volume repeats the archive's main header, and
// a set of hundreds of tiny volumes is never what was meant.
inline constexpr std::uint64_t kMinVolumeSize = 16 * 1024;
// The largest: the writer rewrites headers inside the current volume, and the C library's file
// offsets are 32-bit signed on Windows.
inline constexpr std::uint64_t kMaxVolumeSize = 2047ull * 1024 * 1024;

}  // namespace orvex::pack
