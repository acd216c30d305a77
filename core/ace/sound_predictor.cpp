#include "sound_predictor.hpp"

#include <bit>

#include <cstdlib>

namespace orvex::ace {
namespace {

int Signed8(int v) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(v & 0xFF)); }

}  // namespace

int SoundPredictor::Predict() const {
  int sum = 8 * last_;
  for (int j = 0; j < 4; ++j) sum += coeffs_[j] * deltas_[j];
  return (sum >> 3) & 0xFF;  // arithmetic (floor) shift
}

void SoundPredictor::Update(std::uint8_t byte) {
  const int sample = Signed8(byte);
  const int predicted = Predict();
  ++samples_;
  const int e = Signed8(predicted - sample) * 8;
  for (int j = 0; j < 4; ++j) {
    errors_[2 * j] += std::abs(e - deltas_[j]);
    errors_[2 * j + 1] += std::abs(e + deltas_[j]);
  }
  errors_[8] += std::abs(e);
  const int new_delta = Signed8(sample - last_);
  choice_[0] += std::bit_width(static_cast<unsigned>(std::abs(Signed8(predicted - sample))));
  choice_[1] += std::bit_width(static_cast<unsigned>(std::abs(Signed8(last_ - sample))));
  last_ = sample;

  if (samples_ % 32 == 0) {
    int best = 8;
    for (int i = 8; i >= 0; --i) {
      if (errors_[i] <= errors_[best]) best = i;
    }
    errors_ = {};
    if (best != 8) {
      const int j = best / 2;
      if (best % 2 == 0) {
        if (coeffs_[j] >= -16) --coeffs_[j];
      } else {
        if (coeffs_[j] <= 16) ++coeffs_[j];
      }
    }
    if (samples_ % 256 == 0) {
      for (int j = 0; j < 2; ++j) {
        choice_[j] -= choice_mark_[j];
        choice_mark_[j] = choice_[j];
      }
    }
  }
  deltas_ = {new_delta, new_delta - deltas_[0], deltas_[1], deltas_[2]};
}

}  // namespace orvex::ace
