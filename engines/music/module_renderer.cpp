#include "module_renderer.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <streambuf>

namespace orvex::music {
namespace {

// libopenmpt reports load warnings to a stream; a DLL has no console to show them on.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

std::ostream& QuietLog() {
  static NullBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}

// libopenmpt's volume ramping strength: -1 is its default ramp, 0 switches ramping off.
constexpr std::int32_t kDefaultRamping = -1;
constexpr std::int32_t kNoRamping = 0;

std::size_t FadeFrames(std::int32_t sample_rate) {
  return static_cast<std::size_t>(sample_rate) * kFadeMilliseconds / 1000;
}

}  // namespace

std::unique_ptr<ModuleRenderer> ModuleRenderer::Open(std::span<const std::byte> module_bytes,
                                                     const RenderSettings& settings) {
  if (module_bytes.empty()) return nullptr;
  try {
    auto module = std::make_unique<openmpt::module>(module_bytes.data(), module_bytes.size(),
                                                    QuietLog());
    // Dither adds random noise to the 16-bit output; without it rendering is reproducible.
    module->ctl_set_integer("dither", 0);
    module->set_repeat_count(settings.loop_forever ? -1 : 0);
    module->set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH,
                             settings.volume_ramping ? kDefaultRamping : kNoRamping);
    return std::unique_ptr<ModuleRenderer>(new ModuleRenderer(std::move(module), settings));
  } catch (...) {
    // openmpt::exception for data it cannot read, std::bad_alloc for a module too large.
    return nullptr;
  }
}

ModuleRenderer::ModuleRenderer(std::unique_ptr<openmpt::module> module,
                               const RenderSettings& settings)
    : module_(std::move(module)), settings_(settings) {
  ramp_.StartFadeIn(FadeFrames(settings_.sample_rate));
}

ModuleRenderer::~ModuleRenderer() = default;

std::size_t ModuleRenderer::Render(std::int16_t* stereo, std::size_t frame_count) {
  // During a fade-out, render no further than the point where it falls silent, so that a later
  // fade-in resumes the music there.
  const std::size_t wanted = std::min(frame_count, ramp_.FramesUntilSilent());
  std::size_t done = 0;
  try {
    while (done < wanted && !ended_) {
      const std::size_t got =
          module_->read_interleaved_stereo(settings_.sample_rate, wanted - done, stereo + 2 * done);
      if (got == 0) ended_ = true;
      done += got;
    }
  } catch (...) {
    ended_ = true;  // a render failure ends this module; the device gets silence, not garbage
  }
  ramp_.Apply(stereo, done);
  std::fill(stereo + 2 * done, stereo + 2 * frame_count, std::int16_t{0});
  return done;
}

void ModuleRenderer::FadeOut() { ramp_.StartFadeOut(FadeFrames(settings_.sample_rate)); }

void ModuleRenderer::FadeInFromHere() {
  if (ended_) {
    module_->set_position_seconds(0.0);
    ended_ = false;
  }
  ramp_.StartFadeIn(FadeFrames(settings_.sample_rate));
}

bool ModuleRenderer::Finished() const { return ended_ || ramp_.IsSilent(); }

double ModuleRenderer::DurationSeconds() const { return module_->get_duration_seconds(); }

std::int32_t ModuleRenderer::ChannelCount() const { return module_->get_num_channels(); }

}  // namespace orvex::music
