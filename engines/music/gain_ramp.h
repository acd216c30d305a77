// A linear gain ramp over 16-bit interleaved stereo PCM, so that playback starts and stops
// without a click. Integer arithmetic only: the result is the same on every compiler and CPU,
// which keeps rendered output byte-identical between the Linux and the Windows build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvex::music {

class GainRamp {
 public:
  // Gain goes from silent to full over `frames` frames (0 = at once).
  void StartFadeIn(std::size_t frames);
  // Gain goes from full (or wherever it stands now) to silent over `frames` frames.
  void StartFadeOut(std::size_t frames);

  // Scales `frame_count` stereo frames in place and advances the ramp.
  void Apply(std::int16_t* stereo, std::size_t frame_count);

  bool IsSilent() const { return target_ == 0 && step_ == total_; }
  bool IsRamping() const { return step_ < total_; }
  // Frames left before a fade-out reaches silence; SIZE_MAX while no fade-out runs.
  std::size_t FramesUntilSilent() const;

 private:
  // Gain of the current frame in 1/65536 units.
  std::int64_t CurrentGain() const;

  std::int64_t from_ = kUnity;
  std::int64_t target_ = kUnity;
  std::size_t step_ = 0;
  std::size_t total_ = 0;

  static constexpr std::int64_t kUnity = 65536;
};

}  // namespace orvex::music
