// The About window end to end, through nfo_host.exe: each showing runs the zoom transition in 25
// steps at least 40 ms apart; during it the picture is zoomed towards its bottom-right corner;
// a start while it runs does nothing; at its end the credits picture stands whole and unscaled
// (every pixel of the window as the decoded picture has it) and stays.
//
// Usage: about_e2e <nfo_host.exe> <run folder>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "about/credits_picture.hpp"
#include "about/jpeg_picture.hpp"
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

// The credits picture as the About window decodes it.
const orvex::about::DecodedPicture& Credits() {
  static const orvex::about::DecodedPicture picture = orvex::about::DecodeJpeg(orvex::about::CreditsPicture());
  return picture;
}

std::string Rgb(COLORREF c) {
  return "(" + std::to_string(GetRValue(c)) + ", " + std::to_string(GetGValue(c)) + ", " + std::to_string(GetBValue(c)) + ")";
}

// The picture's colour at x, y, as a COLORREF.
COLORREF PictureAt(int x, int y) {
  const std::uint8_t* bgr = &Credits().bgr[(static_cast<std::size_t>(y) * Credits().width + x) * 3];
  return RGB(bgr[2], bgr[1], bgr[0]);
}

// The screen may round a colour by a level or two.
bool Same(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 4 && std::abs(GetGValue(a) - GetGValue(b)) <= 4 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 4;
}

// How the window's client area compares with the picture, pixel by pixel at the same places.
struct Comparison {
  int differing = -1;  // -1: nothing captured, or not the picture's size
  std::string first;   // where the first difference is, and both colours
};

Comparison CompareWithPicture(Window about) {
  const Image shot = CaptureClient(about);
  if (shot.width != Credits().width || shot.height != Credits().height) return {};
  Comparison c{0, ""};
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (!Same(shot.At(x, y), PictureAt(x, y)) && c.differing++ == 0)
        c.first = "at " + std::to_string(x) + "," + std::to_string(y) + " " + Rgb(shot.At(x, y)) + " for " +
                  Rgb(PictureAt(x, y));
  return c;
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

// The finished picture: every pixel where the picture has it, so it is whole and unscaled.
void ExpectWholePicture(Report& r, Window about, const std::string& what) {
  Comparison c;
  r.WaitTrue(what + ": the window shows the whole picture unscaled", [&] { c = CompareWithPicture(about); return c.differing == 0; },
             "no pixel differs from the decoded picture",
             [&] { return c.differing < 0 ? std::string("no 400x300 capture") : std::to_string(c.differing) + " pixels differ, first " + c.first; },
             about);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  return RunTest("about_e2e", [&](Report& r) {
    r.Require(r.Check("the credits picture decodes", Credits().ok && Credits().width == 400 && Credits().height == 300,
                      "400x300", Credits().ok ? std::to_string(Credits().width) + "x" + std::to_string(Credits().height)
                                              : Credits().error));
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
    // corner, so that corner shows what the picture has there and the rest does not match yet.
    Transition t;
    if (WaitUntil([&] { t = ReadTransition(host); return t.progress >= 8 && t.progress <= 80; }, Duration{3000})) {
      const Comparison during = CompareWithPicture(about);
      const std::optional<COLORREF> corner = PixelAt(about, 399, 299);
      const Transition after = ReadTransition(host);
      if (after.busy && during.differing >= 0) {
        SaveScreenshot(about, "about-during-transition");
        r.Check("during the transition: the window is not yet the whole picture", during.differing > 400 * 300 / 100,
                "over 1% of the pixels differ", std::to_string(during.differing), about);
        r.Check("during the transition: the bottom-right corner is the picture's", corner && Same(*corner, PictureAt(399, 299)),
                Rgb(PictureAt(399, 299)), corner ? Rgb(*corner) : std::string("nothing"), about);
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
