#pragma once
// Checks of setup.ini against the game it describes, as the installer will read it. Errors are
// values the installer would show as "ERROR", could not convert, or could not use as a folder or
// file name: the packager refuses the release before writing anything. Warnings are values that
// work but are probably wrong (too little disk space stated, a shortcut to a missing program).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "release_inputs.hpp"

namespace orvex::pack {

// A value of the section [Release_Info] as the installer reads it: section and key names in any
// case, blanks around the value removed, one pair of enclosing quotes removed. Nothing when the
// section or key is missing.
std::optional<std::string> ReleaseInfoValue(std::string_view ini, std::string_view key);

struct DescriptionFindings {
  std::vector<std::string> errors;    // one sentence each, naming the key and the reason
  std::vector<std::string> warnings;
};

DescriptionFindings CheckReleaseDescription(std::string_view ini, const std::vector<GameEntry>& game,
                                              std::uint64_t game_bytes);

}  // namespace orvex::pack
