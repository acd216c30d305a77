// Shared by the music tests: where the test modules are, reading them, and a fingerprint of PCM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "module_renderer.h"

namespace orvex::music::test {

// libopenmpt's own test modules (BSD-3), read in place from the third-party cache, and the demo
// tunes of this build tree. Paths in the form this platform's file API takes.
inline std::string TestModule(const char* name) { return std::string(MUSIC_TEST_MODULES_DIR) + "/" + name; }
inline std::string DemoTune(int number) {
  return std::string(MUSIC_DEMO_TUNES_DIR) + "/setup_" + std::to_string(number) + ".mod";
}

inline std::vector<std::byte> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

// Renders `seconds` of music into interleaved stereo samples, in the player's block size.
inline std::vector<std::int16_t> RenderSeconds(ModuleRenderer& renderer, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * renderer.Settings().sample_rate);
  std::vector<std::int16_t> pcm(2 * frames);
  constexpr std::size_t kBlock = 1024;
  for (std::size_t done = 0; done < frames; done += kBlock) {
    renderer.Render(pcm.data() + 2 * done, std::min(kBlock, frames - done));
  }
  return pcm;
}

// 64-bit FNV-1a over the samples as little-endian bytes: a golden value for a whole render.
inline std::uint64_t Fingerprint(const std::vector<std::int16_t>& pcm) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (std::int16_t sample : pcm) {
    const auto value = static_cast<std::uint16_t>(sample);
    for (int shift : {0, 8}) {
      hash ^= (value >> shift) & 0xFF;
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

// Peak absolute sample value of [first, last) frames.
inline int Peak(const std::vector<std::int16_t>& pcm, std::size_t first_frame, std::size_t last_frame) {
  int peak = 0;
  for (std::size_t i = 2 * first_frame; i < 2 * last_frame && i < pcm.size(); ++i) {
    peak = std::max(peak, pcm[i] < 0 ? -static_cast<int>(pcm[i]) : static_cast<int>(pcm[i]));
  }
  return peak;
}

}  // namespace orvex::music::test
