#pragma once
// The demo game's files: a few hundred files in nested folders, several MB in all, the same
// bytes on every run. Text (compresses well), pseudo-random maps (do not compress at all, so the
// release archive always needs several volumes), and patterned textures and sounds in between.

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::demo {

struct GameFile {
  std::string path;  // relative, with '/' separators
  std::vector<std::uint8_t> bytes;
};

std::vector<GameFile> DemoGameFiles();

// Folders the game has that hold no files (the installer must still create them).
std::vector<std::string> DemoGameEmptyFolders();

}  // namespace orvex::demo
