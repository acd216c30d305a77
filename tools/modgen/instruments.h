// The tunes' instruments, synthesised: no recorded sound goes into the modules.
#pragma once

#include "protracker.h"

namespace modgen {

// Sample numbers as the patterns use them (1-based, the module's order of samples).
enum Instrument : int {
  kLead = 1,   // 25 % pulse, one 32-byte cycle: note C-3 sounds as C5
  kBass = 2,   // sawtooth, one 64-byte cycle: note C-1 sounds as C2
  kChord = 3,  // triangle, one 32-byte cycle, for arpeggios
  kKick = 4,   // falling sine, recorded for note C-3
  kSnare = 5,  // noise burst over a short tone, for C-3
  kHat = 6,    // high-passed noise tick, for C-3
};

inline constexpr int kDrumNote = 24;  // C-3: drums are synthesised at 16574 Hz

std::vector<Sample> MakeInstruments();

}  // namespace modgen
