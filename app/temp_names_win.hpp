// Temporary names in the user's temporary folder, made by the system so that two installers
// running at once never share one.
#pragma once

#include <string>

// The temporary folder as GetTempPathA reports it, with its trailing backslash; "" on failure.
std::string TemporaryFolder();
// A new, unique, empty file in `folder` named prefix + hexadecimal digits + ".tmp"; its full
// name, or "" when the system could not make one.
std::string NewTempFile(const std::string& folder, const char* prefix);
