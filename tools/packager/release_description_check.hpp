#pragma once
// Checks of setup.ini against the game it describes. They give warnings, not errors: the
// release is still packaged, but the installer would show "ERROR", fail to convert the disk
// space, or create a shortcut to nothing.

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
std::optional<std::string> release_info_value(std::string_view ini, std::string_view key);

// One sentence per problem found; empty when setup.ini suits the game.
std::vector<std::string> check_release_description(std::string_view ini,
                                                   const std::vector<GameEntry>& game,
                                                   std::uint64_t game_bytes);

}  // namespace orvex::pack
