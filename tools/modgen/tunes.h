// The three demo tunes: each is a short arrangement of one-bar lines over chord progressions,
// rendered into ProTracker patterns.
#pragma once

#include "protracker.h"

namespace modgen {

inline constexpr int kTuneCount = 3;

// Tune `number` (1..3) as a complete module.
Module MakeTune(int number);

}  // namespace modgen
