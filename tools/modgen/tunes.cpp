#include "tunes.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "instruments.h"

namespace modgen {
namespace {

// ProTracker effects used here.
constexpr int kArpeggio = 0x0;
constexpr int kVibrato = 0x4;
constexpr int kSetVolume = 0xC;
constexpr int kSetSpeed = 0xF;  // below 0x20 ticks per row, from 0x20 beats per minute

struct Chord {
  int root;  // semitones above C
  bool minor;
};

using Progression = std::array<Chord, 4>;  // one chord per bar, four bars per pattern
using Line = std::array<std::string_view, 4>;  // four bars of 16 rows, one character a row

enum class Drums { None, Light, Full };

struct Section {
  int progression;  // 0 or 1
  int melody;       // 0, 1, or -1 for none
  Drums drums;
};

struct TuneSpec {
  const char* title;
  int beats_per_minute;
  std::array<Progression, 2> progressions;
  std::array<Line, 2> melodies;
  std::string_view bass;         // one bar; r root, f fifth, o octave, . hold
  std::string_view full_drums;   // one bar; k kick, s snare, h hat, . nothing
  std::string_view light_drums;
  std::array<Section, 7> sections;
  int section_count;
};

// Melody characters name notes of the bar's chord: 0..6 root, third, fifth, octave, and so on;
// n and f the second and fourth above the root (passing notes). '.' holds, '-' cuts the note.
int MelodyInterval(char c, const Chord& chord) {
  static constexpr std::array<int, 7> kMajor = {0, 4, 7, 12, 16, 19, 24};
  static constexpr std::array<int, 7> kMinor = {0, 3, 7, 12, 15, 19, 24};
  if (c >= '0' && c <= '6') return (chord.minor ? kMinor : kMajor)[static_cast<std::size_t>(c - '0')];
  if (c == 'n') return 2;
  if (c == 'f') return 5;
  throw std::invalid_argument(std::string("unknown melody character ") + c);
}

// The lead plays a bar from the octave above the chord's root; a bar that would climb past the
// format's three octaves moves down an octave as a whole, so that its line keeps its shape.
int BarOctaveShift(const Chord& chord, std::string_view bar) {
  for (char c : bar) {
    if (c != '.' && c != '-' && 12 + chord.root + MelodyInterval(c, chord) >= kNoteCount) return -12;
  }
  return 0;
}

// Keeps a chord note inside the three octaves.
int Fold(int note) {
  while (note >= kNoteCount) note -= 12;
  return note;
}

void WriteBass(Pattern& pattern, const Progression& chords, std::string_view bar) {
  for (int row = 0; row < kRows; ++row) {
    const Chord& chord = chords[static_cast<std::size_t>(row / 16)];
    const char c = bar[static_cast<std::size_t>(row % 16)];
    const int interval = c == 'r' ? 0 : c == 'f' ? 7 : c == 'o' ? 12 : -1;
    if (interval >= 0) pattern.rows[row][0] = Cell{chord.root + interval, kBass, 0, 0};
  }
}

void WriteDrums(Pattern& pattern, std::string_view bar) {
  for (int row = 0; row < kRows; ++row) {
    const char c = bar[static_cast<std::size_t>(row % 16)];
    const int sample = c == 'k' ? kKick : c == 's' ? kSnare : c == 'h' ? kHat : 0;
    if (sample) pattern.rows[row][1] = Cell{kDrumNote, sample, 0, 0};
  }
}

void WriteMelody(Pattern& pattern, const Progression& chords, const Line& line) {
  int held = 0;  // rows since the last note
  for (int row = 0; row < kRows; ++row) {
    const Chord& chord = chords[static_cast<std::size_t>(row / 16)];
    const std::string_view bar = line[static_cast<std::size_t>(row / 16)];
    const char c = bar[static_cast<std::size_t>(row % 16)];
    Cell& cell = pattern.rows[row][2];
    if (c == '.') {
      // A touch of vibrato once a note has sounded plainly for two rows.
      if (++held >= 2) cell = Cell{-1, 0, kVibrato, 0x24};
    } else if (c == '-') {
      cell = Cell{-1, 0, kSetVolume, 0};
      held = -1000;
    } else {
      const int note = 12 + chord.root + MelodyInterval(c, chord) + BarOctaveShift(chord, bar);
      cell = Cell{note, kLead, 0, 0};
      held = 0;
    }
  }
}

// The chord sounds as a fast arpeggio of root, third and fifth, struck on every half bar.
void WriteChords(Pattern& pattern, const Progression& chords) {
  for (int row = 0; row < kRows; ++row) {
    const Chord& chord = chords[static_cast<std::size_t>(row / 16)];
    const int arpeggio = ((chord.minor ? 3 : 4) << 4) | 7;
    Cell& cell = pattern.rows[row][3];
    cell = Cell{-1, 0, kArpeggio, arpeggio};
    if (row % 8 == 0) cell = Cell{Fold(12 + chord.root), kChord, kArpeggio, arpeggio};
  }
}

Pattern MakePattern(const TuneSpec& tune, const Section& section) {
  Pattern pattern;
  const Progression& chords = tune.progressions[static_cast<std::size_t>(section.progression)];
  WriteBass(pattern, chords, tune.bass);
  if (section.drums != Drums::None) {
    WriteDrums(pattern, section.drums == Drums::Full ? tune.full_drums : tune.light_drums);
  }
  if (section.melody >= 0) {
    WriteMelody(pattern, chords, tune.melodies[static_cast<std::size_t>(section.melody)]);
  }
  WriteChords(pattern, chords);
  return pattern;
}

constexpr Chord C{0, false}, Dm{2, true}, E{4, false}, Em{4, true}, F{5, false}, G{7, false},
    A{9, false}, Am{9, true}, Bb{10, false};

const std::array<TuneSpec, kTuneCount> kTunes = {{
    {"Morning Light", 125,
     {{{C, G, Am, F}, {F, G, C, Am}}},
     {{{"3...4.5.4...3.2.", "3...2.1.2...0...", "4...3.4.5...4.3.", "3.......2...1..."},
       {"5.4.3.4.5...3...", "4.3.2.3.4...2...", "5.4.3.2.3...4.5.", "3...........-..."}}},
     "r...r.o.r...f.o.", "k.h.s.h.k.k.s.h.", "k...h...k...h...",
     {{{0, -1, Drums::Light}, {0, 0, Drums::Full}, {1, 1, Drums::Full}, {0, 0, Drums::Full},
       {1, 1, Drums::Full}, {0, -1, Drums::Light}}},
     6},
    {"Quiet Harbour", 100,
     {{{Am, F, C, G}, {Dm, Am, F, E}}},
     {{{"2.......1...0...", "2...3...2...1...", "1...2...3...2...", "1.......0......."},
       {"3...2...1...2...", "2...1...0...1...", "3...4...3...2...", "1...........0..."}}},
     "r.....r.f...o...", "k...h...s...h.h.", "k.......h.......",
     {{{0, -1, Drums::Light}, {0, 0, Drums::Full}, {1, 1, Drums::Full}, {0, 0, Drums::Full},
       {1, -1, Drums::Light}}},
     5},
    {"Pixel Chase", 145,
     {{{Dm, Bb, C, Dm}, {F, C, Bb, A}}},
     {{{"3.3.4.3.2.3.4.5.", "4...3...2.1.2...", "3.3.4.3.2.3.4.5.", "6...5...4...3..."},
       {"4.3.4.5.4...3.2.", "3.2.3.4.3...2.1.", "2.3.4.5.4.3.2.1.", "2...1...0...-..."}}},
     "r.o.r.o.r.o.f.o.", "k.hhs.hhk.hks.hh", "k...h...k...h...",
     {{{0, -1, Drums::Light}, {0, 0, Drums::Full}, {1, 1, Drums::Full}, {0, 0, Drums::Full},
       {1, 1, Drums::Full}, {0, -1, Drums::Full}, {1, 1, Drums::Full}}},
     7},
}};

}  // namespace

Module MakeTune(int number) {
  if (number < 1 || number > kTuneCount) throw std::out_of_range("no such tune");
  const TuneSpec& tune = kTunes[static_cast<std::size_t>(number - 1)];
  Module module;
  module.title = tune.title;
  module.samples = MakeInstruments();
  for (int i = 0; i < tune.section_count; ++i) {
    module.patterns.push_back(MakePattern(tune, tune.sections[static_cast<std::size_t>(i)]));
    module.order.push_back(i);
  }
  // Speed (6 ticks a row, 16 rows a bar of four beats) and tempo, once at the start; bass and
  // drum cells of the first row carry no effect of their own.
  Cell& bass = module.patterns[0].rows[0][0];
  Cell& drum = module.patterns[0].rows[0][1];
  bass.effect = kSetSpeed;
  bass.param = 6;
  drum.effect = kSetSpeed;
  drum.param = tune.beats_per_minute;
  return module;
}

}  // namespace modgen
