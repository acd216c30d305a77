// CPU cost of rendering the music, natively: the mixer thread's work without the sound device.
// Usage: music_render_bench MODULE...   Prints CPU milliseconds per second of music.
#include <time.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "module_renderer.h"
#include "../build_name.hpp"

namespace {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

std::vector<std::byte> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* first = reinterpret_cast<const std::byte*>(chars.data());
  return std::vector<std::byte>(first, first + chars.size());
}

}  // namespace

int main(int argc, char** argv) {
  PrintBenchBuild();
  constexpr double kMusicSeconds = 120.0;  // past the loop point of every demo tune
  constexpr std::size_t kBlockFrames = 1024;  // the player's block size
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    auto renderer = orvex::music::ModuleRenderer::Open(ReadBytes(argv[i]), {});
    if (!renderer) {
      std::fprintf(stderr, "%s: not a module\n", argv[i]);
      status = 1;
      continue;
    }
    std::vector<std::int16_t> block(2 * kBlockFrames);
    const auto frames = static_cast<std::size_t>(kMusicSeconds * 44100);
    const double start = ThreadCpuSeconds();
    for (std::size_t done = 0; done < frames; done += kBlockFrames) {
      renderer->Render(block.data(), kBlockFrames);
    }
    const double cpu = ThreadCpuSeconds() - start;
    std::printf("%-40s %6.2f ms CPU per s of music (%.2f %% of one core)\n", argv[i],
                1000.0 * cpu / kMusicSeconds, 100.0 * cpu / kMusicSeconds);
  }
  return status;
}
