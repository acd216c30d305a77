// Rules of the start-up that need no window: the preparation gauge's steps, the two texts that
// name the game, the workspace name, and the release description's keys. Texts are Windows-1252 byte strings.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace orvex::startup
