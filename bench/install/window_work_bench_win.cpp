// Where an installation's window work goes: the Copying Files page's controls (two labels that
// size themselves, two gauges, on a page panel) put through what the run does to them, each
// followed by a message check, with the time per step; then what the window system charges for
// the steps that make it up.
//
//   window_work_bench [STEPS]   (default 2000)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "ui/ui.hpp"
#include "../build_name.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using ui::Kind;
using ui::Set;

class TCopyPage : public ui::Form {
 public:
  TCopyPage();
  ui::Label& ArchiveLabel = Get<ui::Label>("ArchiveLabel");
  ui::Label& FileLabel = Get<ui::Label>("FileLabel");
  ui::Gauge& FileBar = Get<ui::Gauge>("FileBar");
  ui::Gauge& TotalBar = Get<ui::Gauge>("TotalBar");
};

constexpr ui::FormSpec kCopyPageSpec{.name = "CopyPage", .caption = "Window work", .clientWidth = 473, .clientHeight = 333};
constexpr auto kGaugeLook = Set().BorderColour(ui::colors::ButtonShadow);
constexpr ui::Row<TCopyPage> kCopyPageLayout[] = {
    {"Page", Kind::Panel, "", {140, 16, 331, 275}, "", Set().NoBevel()},
    {"Label12", Kind::Label, "Page", {8, 42, 76, 13}, "Current Archive:"},
    {"ArchiveLabel", Kind::Label, "Page", {8, 57, 0, 13}, ""},
    {"Label13", Kind::Label, "Page", {8, 86, 56, 13}, "Current File:"},
    {"FileLabel", Kind::Label, "Page", {8, 101, 0, 13}, ""},
    {"FileBar", Kind::Gauge, "Page", {8, 123, 310, 25}, "", kGaugeLook},
    {"TotalBar", Kind::Gauge, "Page", {8, 175, 310, 25}, "", kGaugeLook},
};

TCopyPage::TCopyPage() : Form(kCopyPageSpec, kCopyPageLayout) {}

// Microseconds per step of `step`, over `steps` steps.
double Measure(int steps, const std::function<void(int)>& step) {
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) step(i);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / steps;
}

}  // namespace

int main(int argc, char** argv) {
  PrintBenchBuild();
  const int steps = argc >= 2 ? std::atoi(argv[1]) : 2000;
  ui::Application& app = ui::Application::Get();
  TCopyPage& page = app.CreateForm<TCopyPage>();
  page.SetVisible(true);
  app.ProcessMessages();
  page.ArchiveLabel.SetCaption("game.ace");
  const auto process = [&] { app.ProcessMessages(); };

  struct Case {
    const char* what;
    std::function<void(int)> step;
  } cases[] = {
      {"message check, nothing changed", [&](int) { process(); }},
      {"file bar: a new value, the same picture", [&](int i) {
         if (i == 0) page.FileBar.SetRange(0, 1'000'000'000);
         page.FileBar.SetProgress(i);
         process();
       }},
      {"file bar: a new picture (0 % / 100 %)", [&](int i) {
         if (i == 0) page.FileBar.SetRange(0, 100);
         page.FileBar.SetProgress(i % 2 ? 100 : 0);
         process();
       }},
      {"file label: a new text of the same width", [&](int i) {
         page.FileLabel.SetCaption("f" + std::to_string(10000 + i) + ".dat");
         process();
       }},
      {"file label: a new text, longer or shorter", [&](int i) {
         page.FileLabel.SetCaption(i % 2 ? "d0\\f" + std::to_string(10000 + i) + ".dat" : "f" + std::to_string(10000 + i) + ".dat");
         process();
       }},
      {"one small entry, as the run shows it", [&](int i) {
         const std::string name = "f" + std::to_string(i) + ".dat";
         page.FileLabel.SetCaption("d" + std::to_string(i / 500) + "\\" + name);
         page.FileBar.SetProgress(0);
         process();
         page.FileLabel.SetCaption(name);
         page.FileBar.SetProgress(100);
         process();
       }},
      // What the window system charges for the steps the controls avoid or cannot avoid, to
      // compare with the figures above.
      {"(system) invalidate the bar, paint on WM_PAINT", [&](int) {
         InvalidateRect(page.FileBar.Handle(), nullptr, FALSE);
         process();
       }},
      {"(system) set a window text", [&](int i) { SetWindowTextA(page.ArchiveLabel.Handle(), i % 2 ? "a.ace" : "b.ace"); }},
      {"(system) resize a label, no repaint", [&](int i) {
         SetWindowPos(page.ArchiveLabel.Handle(), nullptr, 0, 0, i % 2 ? 60 : 80, 13,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
       }},
  };
  for (const Case& c : cases) std::printf("%-45s %8.1f us\n", c.what, Measure(steps, c.step));
  return 0;
}
