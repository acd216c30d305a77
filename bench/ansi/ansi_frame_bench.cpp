// A frame of the NFO view reads only the lines it shows: the reader's share of painting a
// 100,000-line text may cost at most 1.2 times that of a 100-line text. A frame is what painting
// asks of the core: the visible line range for the NFO window (35 rows) and every visible line read
// into coloured runs. Times are processor time, best of several runs. Exits 1 when the ratio is
// above 1.2, 2 when a frame read the wrong lines.
//
// Usage: ansi_frame_bench

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "ansi/escape_reader.hpp"
#include "ansi/scroll.hpp"
#include "ansi/text_lines.hpp"
#include "../build_name.hpp"

namespace {

using namespace orvex::ansi;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A line of NFO art: colour changes around block characters, 80 cells wide.
TextLines Document(int lines) {
  TextLines text;
  for (int i = 0; i < lines; ++i) {
    std::string line = "\x1b[1;3" + std::to_string(i % 8) + "m";
    for (int cell = 0; cell < 80; cell += 10) line += "\xdb\xdb\xb2\xb1\xb0\x1b[0m text";
    text.push_back(line);
  }
  return text;
}

// Counts what a painter would receive, so that the work cannot be optimised away.
struct CountingSink final : AnsiRunSink {
  std::size_t cells = 0;
  void DrawRun(const AnsiRun& run) override { cells += run.Text.size(); }
};

constexpr int kFramesPerRun = 2000;

// Seconds for kFramesPerRun repaints with the view in the middle of the text; 0 on a wrong frame.
double MeasureFrames(const TextLines& text) {
  const ViewGeometry geometry{653, 423, 8, 12, MaxLineLength(text), text.size(), false};
  const ScrollMetrics metrics = UpdateMetrics(geometry);
  const ScrollPosition position = ScrollTo(0, static_cast<int>(text.size() / 2), metrics);
  const ViewColours view{};
  AnsiReader reader;
  CountingSink sink;
  const double start = CpuSeconds();
  for (int frame = 0; frame < kFramesPerRun; ++frame) {
    const VisibleLines visible = VisibleLineRange(position, metrics, text.size());
    for (std::size_t i = 0; i < visible.Count; ++i) reader.DrawAnsiLine(text[visible.First + i], view, sink);
  }
  const double seconds = CpuSeconds() - start;
  const std::size_t rows = std::min<std::size_t>(35, text.size() - static_cast<std::size_t>(position.VertPos));
  return sink.cells == rows * 80 * kFramesPerRun ? seconds : 0;
}

}  // namespace

int main() {
  PrintBenchBuild();
  const TextLines small = Document(100);
  const TextLines large = Document(100'000);
  double best_small = 1e9, best_large = 1e9;
  // The two sizes take turns, so that both see the machine in the same state.
  for (int run = 0; run < 15; ++run) {
    const double s = MeasureFrames(small);
    const double l = MeasureFrames(large);
    if (s == 0 || l == 0) {
      std::printf("a frame did not read the visible lines\n");
      return 2;
    }
    best_small = std::min(best_small, s);
    best_large = std::min(best_large, l);
  }
  const double ratio = best_large / best_small;
  std::printf("frame    100 lines: %.2f us   100,000 lines: %.2f us   ratio %.2f (limit 1.2)\n",
              best_small / kFramesPerRun * 1e6, best_large / kFramesPerRun * 1e6, ratio);
  return ratio <= 1.2 ? 0 : 1;
}
