#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace modgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Paula plays C-3 (period 214) at 3546895 / 214 samples per second.
constexpr double kDrumRate = 3546895.0 / 214.0;

std::int8_t ToSample(double value) {
  return static_cast<std::int8_t>(std::clamp(std::lround(value * 127.0), -127L, 127L));
}

// A fixed linear congruential generator: the same "noise" on every run and every machine.
class Noise {
 public:
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
  // White noise through a first difference: only the hiss is left.
  double NextHiss() {
    const double value = Next();
    const double high = value - previous_;
    previous_ = value;
    return high;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
  double previous_ = 0;
};

Sample Cycle(const char* name, int length, int volume, double (*shape)(double phase)) {
  Sample sample{name, {}, volume, true};
  for (int i = 0; i < length; ++i) {
    sample.data.push_back(ToSample(shape(static_cast<double>(i) / length)));
  }
  return sample;
}

double Pulse(double phase) { return phase < 0.25 ? 0.7 : -0.7; }
double Saw(double phase) { return 0.9 * (1.0 - 2.0 * phase); }
double Triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

// Drums start and end at zero so that they neither click in nor out.
Sample Drum(const char* name, double seconds, int volume, double (*voice)(double t, Noise&)) {
  Sample sample{name, {}, volume, false};
  Noise noise;
  const int length = static_cast<int>(seconds * kDrumRate) & ~1;
  sample.data.push_back(0);
  for (int i = 1; i < length - 1; ++i) sample.data.push_back(ToSample(voice(i / kDrumRate, noise)));
  sample.data.push_back(0);
  return sample;
}

double Kick(double t, Noise&) {
  // Pitch falls from 150 Hz towards 45 Hz; the phase is the integral of that frequency.
  const double phase = 2 * kPi * (45.0 * t + 105.0 * 0.03 * (1.0 - std::exp(-t / 0.03)));
  return std::sin(phase) * std::exp(-t / 0.12);
}

double Snare(double t, Noise& noise) {
  const double body = std::sin(2 * kPi * 185.0 * t) * std::exp(-t / 0.03);
  return 0.45 * body + 0.6 * noise.Next() * std::exp(-t / 0.055);
}

double Hat(double t, Noise& noise) { return 0.5 * noise.NextHiss() * std::exp(-t / 0.012); }

}  // namespace

std::vector<Sample> MakeInstruments() {
  return {
      Cycle("pulse lead", 32, 40, Pulse),
      Cycle("saw bass", 64, 50, Saw),
      Cycle("triangle chords", 32, 30, Triangle),
      Drum("kick", 0.25, 64, Kick),
      Drum("snare", 0.2, 44, Snare),
      Drum("hat", 0.06, 26, Hat),
  };
}

}  // namespace modgen
