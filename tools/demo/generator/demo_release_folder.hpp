#pragma once
// Puts together the demo release folder that orvex-pack takes: setup.ini, the three tunes,
// UnInstall.exe, orvex.nfo and the game's folder.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvex::demo {

inline constexpr const char* kGameName = "Orvex Demo Quest";
inline constexpr const char* kPublisher = "Orvex Demo Team";
inline constexpr const char* kGameExe = "game.exe";
inline constexpr const char* kTuneAuthor = "Orvex Demo Team (modgen)";

struct DemoOptions {
  std::filesystem::path output;       // the release folder to write
  std::filesystem::path game_exe;     // the built game program, installed as game.exe
  std::filesystem::path uninstaller;  // the built uninstaller, shipped as UnInstall.exe
  std::filesystem::path tunes;        // folder holding setup_1.mod .. setup_3.mod
};

struct DemoSummary {
  std::size_t file_count = 0;      // files in the game's folder
  std::uint64_t game_bytes = 0;    // their total size
  std::string disk_space;          // as setup.ini says it
};

class DemoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the folder anew. The folder must be empty, missing, or one this tool wrote before
// (it leaves a marker file), so that it never deletes someone else's files. Throws DemoError.
DemoSummary MakeDemoReleaseFolder(const DemoOptions& options);

// Whole mebibytes, rounded up, as setup.ini states disk space: "7 MB".
std::string DiskSpaceText(std::uint64_t bytes);

}  // namespace orvex::demo
