// A ProTracker module ("M.K.", 4 channels, 31 samples) in memory and its file layout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modgen {

inline constexpr int kChannels = 4;
inline constexpr int kRows = 64;
inline constexpr int kNoteCount = 36;  // C-1 .. B-3, the Amiga's three octaves

// One channel of one row. note -1 = none; sample 0 = none (keep the channel's sample).
struct Cell {
  int note = -1;
  int sample = 0;
  int effect = 0;
  int param = 0;
};

struct Pattern {
  std::array<std::array<Cell, kChannels>, kRows> rows{};
};

// 8-bit signed sample data, played at 8287 Hz at note C-2 (twice that at C-3).
struct Sample {
  std::string name;
  std::vector<std::int8_t> data;  // even length
  int volume = 64;                // 0..64
  bool loop_whole = false;        // loop the whole sample (single-cycle waveforms)
};

struct Module {
  std::string title;
  std::vector<Sample> samples;  // up to 31; sample numbers in cells count from 1
  std::vector<Pattern> patterns;
  std::vector<int> order;       // up to 128 pattern numbers
};

// Amiga period of a note (0 = C-1), finetune 0.
int NotePeriod(int note);

// The file's bytes: header, order, "M.K.", patterns, sample data.
std::vector<std::uint8_t> Serialise(const Module& module);

}  // namespace modgen
