#include "gain_ramp.h"

#include <cstdint>

namespace orvex::music {

void GainRamp::StartFadeIn(std::size_t frames) {
  from_ = 0;
  target_ = kUnity;
  step_ = 0;
  total_ = frames;
}

void GainRamp::StartFadeOut(std::size_t frames) {
  from_ = CurrentGain();
  target_ = 0;
  step_ = 0;
  total_ = frames;
}

std::int64_t GainRamp::CurrentGain() const {
  if (step_ >= total_) return target_;
  return from_ + (target_ - from_) * static_cast<std::int64_t>(step_) /
                     static_cast<std::int64_t>(total_);
}

std::size_t GainRamp::FramesUntilSilent() const {
  if (target_ != 0) return SIZE_MAX;
  return total_ - step_;
}

void GainRamp::Apply(std::int16_t* stereo, std::size_t frame_count) {
  if (!IsRamping() && target_ == kUnity) return;  // the common case while music plays
  for (std::size_t i = 0; i < frame_count; ++i) {
    const std::int64_t gain = CurrentGain();
    if (gain != kUnity) {
      stereo[2 * i] = static_cast<std::int16_t>(stereo[2 * i] * gain / kUnity);
      stereo[2 * i + 1] = static_cast<std::int16_t>(stereo[2 * i + 1] * gain / kUnity);
    }
    if (step_ < total_) ++step_;
  }
}

}  // namespace orvex::music
