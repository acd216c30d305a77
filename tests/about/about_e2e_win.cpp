// The About window end to end, through nfo_host.exe: each showing runs the zoom transition in 25
// steps at least 40 ms apart; during it the picture is zoomed towards its bottom-right corner;
// a start while it runs does nothing; at its end the credits picture stands whole and unscaled
// (checked by the colours of its corner blocks) and stays.
//
// Usage: about_e2e <nfo_host.exe> <run folder>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "nfo_host_session.hpp"

using namespace orvex::driver;
using namespace nfo_test;

namespace {

// The picture's transition as the host reports it: progress / steps drawn / shortest gap / busy.
struct Transition {
  int progress = -1;
  int steps = -1;
  int gap_ms = -1;
  bool busy = true;
};

Transition ReadTransition(HostSession& host) {
  const std::string about = ParseState(host.state.Text())["about"];
  Transition t;
  int busy = 1;
  if (std::sscanf(about.c_str(), "%d/%d/%d/%d", &t.progress, &t.steps, &t.gap_ms, &busy) != 4) return {};
  t.busy = busy != 0;
  return t;
}

// JPEG keeps flat areas within a few levels of their colour.
bool Near(COLORREF c, int r, int g, int b) {
  return std::abs(GetRValue(c) - r) <= 24 && std::abs(GetGValue(c) - g) <= 24 && std::abs(GetBValue(c) - b) <= 24;
}

std::string Rgb(std::optional<COLORREF> c) {
  if (!c) return "nothing";
  return "(" + std::to_string(GetRValue(*c)) + ", " + std::to_string(GetGValue(*c)) + ", " + std::to_string(GetBValue(*c)) + ")";
}

void ExpectPixel(Report& r, Window window, const std::string& name, int x, int y, int red, int green, int blue) {
  std::optional<COLORREF> seen;
  r.WaitTrue(name, [&] { seen = PixelAt(window, x, y); return seen && Near(*seen, red, green, blue); },
             Rgb(RGB(red, green, blue)) + " within 24", [&] { return Rgb(seen); }, window);
}

// Waits for the transition to end and checks its steps: 25 more drawn, at least 40 ms apart.
void ExpectFinished(Report& r, HostSession& host, Window about, const std::string& what, int steps_before) {
  host.FreshState();  // the clicks posted before are handled by now
  Transition t;
  r.WaitTrue(what + ": transition ends", [&] { t = ReadTransition(host); return !t.busy && t.progress == 100; },
             "progress 100, not busy", [&] { return "progress " + std::to_string(t.progress); }, about);
  r.Equal(what + ": 25 steps drawn", steps_before + 25, t.steps, about);
  r.Check(what + ": steps at least 40 ms apart", t.gap_ms >= 40, ">= 40", std::to_string(t.gap_ms), about);
}

// The finished picture: its red block at the top-left corner and its green block at the
// bottom-right corner, each 40 pixels wide and no wider: whole and unscaled.
void ExpectWholePicture(Report& r, Window about, const std::string& what) {
  ExpectPixel(r, about, what + ": red block at the top-left", 20, 20, 200, 40, 40);
  ExpectPixel(r, about, what + ": green block at the bottom-right", 380, 280, 40, 200, 40);
  ExpectPixel(r, about, what + ": gradient left of the green block", 340, 280, 3, 5, 16);
  ExpectPixel(r, about, what + ": gradient below the red block", 20, 60, 24, 46, 108);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  return RunTest("about_e2e", [&](Report& r) {
    HostSession host(r, argv[1], argv[2]);
    host.FreshState();
    const int steps_at_start = ReadTransition(host).steps;
    r.Equal("no steps before the first showing", 0, steps_at_start);

    host.ClickButton("AboutButton");
    Window about = r.ExpectWindow("About window shown", host.app.pid(), {.caption = "About", .visible = true});
    r.Require(bool(about));
    r.Equal("client size", std::string("400x300"),
            std::to_string(about.ClientSize().cx) + "x" + std::to_string(about.ClientSize().cy), about);

    // Caught mid-way (when the machine lets us): the picture is zoomed in on its bottom-right
    // corner, so the green block covers that corner and the red block is out of sight.
    Transition t;
    if (WaitUntil([&] { t = ReadTransition(host); return t.progress >= 8 && t.progress <= 80; }, Duration{3000})) {
      const Image shot = CaptureWindow(about);
      const Transition after = ReadTransition(host);
      if (after.busy && !shot.empty()) {
        SaveScreenshot(about, "about-during-transition");
        const auto client = PixelAt(about, 20, 20);
        r.Check("during the transition: the top-left is not the red block", client && !Near(*client, 200, 40, 40),
                "not red", Rgb(client), about);
        ExpectPixel(r, about, "during the transition: the green block fills the bottom-right", 396, 296, 40, 200, 40);
      }
    }
    ExpectFinished(r, host, about, "first showing", steps_at_start);
    ExpectWholePicture(r, about, "first showing");
    SaveScreenshot(about, "about-transition-end");
    Sleep(300);  // the finished picture stays: nothing moves afterwards
    ExpectWholePicture(r, about, "a moment later");

    // Two starts in a row: the second comes while the first runs and does nothing.
    host.ClickButton("AgainButton");
    host.ClickButton("AgainButton");
    ExpectFinished(r, host, about, "started twice", steps_at_start + 25);

    about.Close();
    r.ExpectGone("About window closed", about);
    host.ClickButton("AboutButton");
    about = r.ExpectWindow("About window shown again", host.app.pid(), {.caption = "About", .visible = true});
    r.Require(bool(about));
    ExpectFinished(r, host, about, "second showing", steps_at_start + 50);
    ExpectWholePicture(r, about, "second showing");
    host.host.Close();
    r.ExpectExit("host ends", host.app, 0);
  });
}
