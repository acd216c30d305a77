// Rules of the start-up that need no window: the preparation gauge's steps, the two texts that
// name the game, the workspace name, the release description's keys and the order in which the
// temporary files are removed. Texts are Windows-1252 byte strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex::startup {

// One tick of the preparation timer. The counter rises by one up to 49 and by two from 50 on,
// so the gauge shows 1 .. 49, 51, 53 .. 99 and then 100 (75 ticks).
struct PrepTick {
  int counter = 0;        // the counter after the tick
  int gauge = 0;          // what the gauge shows after the tick
  bool finished = false;  // the gauge is full: stop the timer and hand over
};
PrepTick NextPrepTick(int counter);

// The preparation window's three lines: GameName + " Setup", then the two fixed lines, broken
// by lone carriage returns.
std::string PreparationText(std::string_view game_name);

// The backdrop's two lines: " " + GameName, then " \xA9 " + Publisher (0xA9 is the copyright
// sign of Windows-1252), broken by a lone carriage return.
std::string BackdropText(std::string_view game_name, std::string_view publisher);

// The workspace directory named after a fresh temporary file `temp_name` made in `temp_dir`:
// temp_dir followed by the file's name less its last three characters ("orx1A2.tmp" gives
// "orx1A2."; the period stays). Empty when the name does not lie in temp_dir or is too short.
std::string WorkDirFromTempName(std::string_view temp_dir, std::string_view temp_name);

// setup.ini: the section and, in reading order, the seven keys; a missing one reads as kMissing.
inline constexpr const char* kReleaseSection = "Release_Info";
inline constexpr const char* kReleaseKeys[7] = {"Game_Name", "Publisher", "DiskSpace", "ModAuth_1",
                                               "ModAuth_2", "ModAuth_3", "GameEXEFile"};
inline constexpr const char* kMissing = "ERROR";
// The reading buffer: values are cut to one character less.
inline constexpr int kProfileBufferChars = 2048;

// The files the payload unpacks into the workspace, as the clean-up names them.
inline constexpr const char* kWorkspaceFiles[5] = {"setup_1.mod", "setup_2.mod", "setup_3.mod",
                                                  "setup.ini", "UnInstall.exe"};

// What the clean-up at the end removes, in order. Nothing is removed whose name is empty, and
// nothing inside the workspace unless the workspace has a name, so a start-up that stopped early
// never leads to deleting files outside the temporary folder.
struct TempFiles {
  std::string payload_file;  // "set" file
  std::string unace_file;    // "ace" file
  std::string music_file;    // "bas" file
  std::string work_dir;      // without a trailing backslash
};
struct CleanupStep {
  enum class Kind { DeleteFile, RemoveEmptyDirectory };
  Kind kind;
  std::string path;
  bool operator==(const CleanupStep&) const = default;
};
std::vector<CleanupStep> CleanupPlan(const TempFiles& files);

}  // namespace orvex::startup
