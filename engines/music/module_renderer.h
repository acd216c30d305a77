// Turns one tracker module (any format libopenmpt reads, whatever its file name) into 16-bit
// interleaved stereo PCM. Portable: the Windows player feeds its blocks to the sound device, and
// the tests render the same blocks offline on Linux and under Wine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "gain_ramp.h"

namespace openmpt {
class module;
}

namespace orvex::music {

struct RenderSettings {
  std::int32_t sample_rate = 44100;
  bool volume_ramping = true;  // soften volume changes inside the music (libopenmpt's default)
  bool loop_forever = true;    // start over at the end of the module instead of ending
};

// Length of the fade at the start of playback and at a stop: short enough to go unnoticed,
// long enough that no step in the waveform clicks.
inline constexpr int kFadeMilliseconds = 10;

class ModuleRenderer {
 public:
  // Parses the module in `module_bytes` (copied; the caller keeps its buffer). Returns null when
  // libopenmpt cannot read it. Playback starts at the beginning with a short fade-in.
  static std::unique_ptr<ModuleRenderer> Open(std::span<const std::byte> module_bytes,
                                              const RenderSettings& settings);
  ~ModuleRenderer();
  ModuleRenderer(const ModuleRenderer&) = delete;
  ModuleRenderer& operator=(const ModuleRenderer&) = delete;

  // Fills all `frame_count` stereo frames of `stereo` (2 samples each). Returns how many of them
  // carry music; the rest are silence (the module ended without looping, or the fade-out is over).
  std::size_t Render(std::int16_t* stereo, std::size_t frame_count);

  // Fades the music out from the next frame on; Finished() becomes true once it is silent.
  void FadeOut();
  // Fades in again from the position reached (after FadeOut); rewinds first if the module ended.
  void FadeInFromHere();
  // True once a fade-out is complete or a module that does not loop has ended.
  bool Finished() const;

  double DurationSeconds() const;
  std::int32_t ChannelCount() const;
  const RenderSettings& Settings() const { return settings_; }

 private:
  ModuleRenderer(std::unique_ptr<openmpt::module> module, const RenderSettings& settings);

  std::unique_ptr<openmpt::module> module_;
  RenderSettings settings_;
  GainRamp ramp_;
  bool ended_ = false;
};

}  // namespace orvex::music
