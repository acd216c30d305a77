// The per-channel sample predictor of the SOUND sub-modes, shared by the reader and the writer
// so that both predict exactly the same values.
//
// Format notes: the prediction is the last sample, or (8·last + Σ coeff·delta) >> 3, whichever
// has cost fewer bits lately; the coefficients adapt every 32 samples towards the smallest
// error sum, the choice every 256. Bytes of a region belong to channels by their position
// modulo 4 (SOUND_8: 0000, SOUND_16: 0101, SOUND_32A: 0102, SOUND_32B: 1020). A residual is
// sent as v, the byte's offset from the prediction folded so small magnitudes get small v
// (even v: +v/2, odd v: -(v/2 + 1)).
#pragma once

#include <array>
#include <cstdint>

namespace orvex::ace {

inline constexpr int kSoundFirstMode = 3;  // SOUND_8; 4..6 follow
// The residual alphabet: 0..31 start a run of zeros, 32..287 are values + 32, 288 switches
// modes; codes are at most 10 bits wide.
inline constexpr int kSoundSymbols = 289;
inline constexpr int kSoundMaxWidth = 10;
inline constexpr int kSoundSwitchSymbol = 288;
inline constexpr int kSoundRunCodes = 32;
inline constexpr int kSoundChannelCount[4] = {1, 2, 3, 3};
inline constexpr int kSoundChannelOf[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 0, 2}, {1, 0, 2, 0}};

class SoundPredictor {
 public:
  // What the next byte is predicted to be (0..255).
  int Base() const { return choice_[0] > choice_[1] ? last_ : Predict(); }
  // Learns from the byte that actually came.
  void Update(std::uint8_t byte);

  static std::uint8_t ByteFromValue(int v) { return static_cast<std::uint8_t>((v & 1) ? 255 - (v >> 1) : v >> 1); }
  static int ValueFromByte(std::uint8_t residual) { return residual < 128 ? 2 * residual : 2 * (255 - residual) + 1; }

 private:
  int Predict() const;

  int last_ = 0;  // last sample, signed
  std::array<int, 4> deltas_{};
  std::array<int, 4> coeffs_{};
  std::array<int, 9> errors_{};
  std::array<int, 2> choice_{};
  std::array<int, 2> choice_mark_{};
  std::uint32_t samples_ = 0;
};

}  // namespace orvex::ace
