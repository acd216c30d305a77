// Finds the release's NFO file next to the running executable.
#pragma once

#include <optional>
#include <string>

// The full path of the file named "orvex.nfo" in any case ("ORVEX.NFO", "Orvex.Nfo") in the
// executable's directory, or nothing when there is none. Directories of that name do not count.
std::optional<std::string> FindNfoFileNextToProgram();
