// Painting the NFO view costs the same for a long text as for a short one: a full painting
// (background texture, then every visible row drawn through GDI in the NFO font) of a
// 100,000-line text may cost at most 1.2 times that of a 100-line text. The view is the NFO
// window's (653 x 423, 35 rows, the noise texture), scrolled to the middle of the text.
// Times are the process's CPU time, best of several runs, the two sizes taking turns.
// Exits 1 when the ratio is above 1.2.
//
// Usage (Windows tree, under Wine): scripts/wine-session.sh PREFIX -- wine nfo_paint_bench.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "nfo/NFOView_SRC.hpp"
#include "nfo/ansiview.hpp"
#include "../build_name.hpp"

namespace {

double CpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](FILETIME t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
}

// A line of NFO art: colour changes around block characters, 80 cells wide.
orvex::ansi::TextLines Document(int lines) {
  orvex::ansi::TextLines text;
  for (int i = 0; i < lines; ++i) {
    std::string line = "\x1b[1;3" + std::to_string(i % 8) + "m";
    for (int cell = 0; cell < 80; cell += 10) line += "\xdb\xdb\xb2\xb1\xb0\x1b[0m text";
    text.push_back(line);
  }
  return text;
}

constexpr int kPaintsPerRun = 300;

double MeasurePaints(TAnsiView& view, HDC dc, const orvex::ansi::TextLines& text) {
  view.SetLines(text);
  view.ScrollTo(0, static_cast<int>(text.size() / 2));
  const double start = CpuSeconds();
  for (int i = 0; i < kPaintsPerRun; ++i) SendMessageA(view.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  return CpuSeconds() - start;
}

}  // namespace

int main() {
  PrintBenchBuild();
  auto& nfo_window = ui::Application::Get().CreateForm<TNFOView>();
  InstallNfoFont();
  TAnsiView& view = nfo_window.NFO();
  view.SetFontName("ORVEX Installer NFO Font");

  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 653, 423);
  const HGDIOBJ old = SelectObject(dc, bitmap);

  const auto small = Document(100);
  const auto large = Document(100'000);
  double best_small = 1e9, best_large = 1e9;
  for (int run = 0; run < 5; ++run) {
    best_small = std::min(best_small, MeasurePaints(view, dc, small));
    best_large = std::min(best_large, MeasurePaints(view, dc, large));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  RemoveNfoFont();

  if (best_small <= 0) {
    std::printf("the CPU clock did not advance; raise kPaintsPerRun\n");
    return 2;
  }
  const double ratio = best_large / best_small;
  std::printf("painting    100 lines: %.2f ms   100,000 lines: %.2f ms   ratio %.2f (limit 1.2)\n",
              best_small / kPaintsPerRun * 1e3, best_large / kPaintsPerRun * 1e3, ratio);
  return ratio <= 1.2 ? 0 : 1;
}
