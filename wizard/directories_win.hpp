// The file-system operations behind the destination: does a directory exist, and create one
// with every missing parent.
#pragma once

#include <string_view>

// True when path names an existing directory.
bool DirectoryExists(std::string_view path);
// Creates every missing directory of path, parents first; true when the directory exists
// afterwards. An empty path is refused.
bool ForceDirectories(std::string_view path);
