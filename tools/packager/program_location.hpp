#pragma once
// Where the running program's file is, so that an installed packager finds the kit's files
// (share/orvex next to its bin folder).

#include <filesystem>

namespace orvex::pack {

// Empty when the system does not say.
std::filesystem::path RunningProgramPath();

}  // namespace orvex::pack
