// demo_walkthrough SETUP_EXE: walks through the installer the way a user would, looking at each
// window before acting on it, and saves a screenshot of every step (in ORVEX_E2E_ARTIFACTS).
//
// This is a demonstration, not a test: a step whose window does not appear in time is reported
// as "not reached: ..." with a screenshot of the screen, the program is ended, and the walk
// stops there. The exit code is 0 whenever setup.exe could be started, 2 otherwise.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "driver.hpp"
#include "setup_windows_win.hpp"
#include "ui/inspect.hpp"

using namespace orvex::driver;
using startup_test::FindForm;
using startup_test::FindNamed;
using startup_test::GaugeValue;

namespace {

using namespace std::chrono_literals;

// How long a user looks at a window before acting on it.
constexpr Duration kLook = 800ms;
// The About picture counts as drawn once it has stood still this long (its zoom moves a step
// every 40 ms or so).
constexpr Duration kPictureStill = 200ms;
// About is offered only while the release is copied, which takes a few seconds: the walk
// looks at the copying only briefly so that the About picture can be seen before it ends.
constexpr Duration kGlance = 200ms;

struct Walk {
  Process app;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  Image picture_seen;             // the About window as last seen, and when it last changed
  std::chrono::steady_clock::time_point picture_changed{};

  Window Form(const char* name) const { return FindForm(app.pid(), name); }
  Window Shown(const char* name) const {
    const Window form = Form(name);
    return form.Visible() ? form : Window{};
  }
  Window Control(const char* form, const char* name) const { return FindNamed(Form(form), name); }
  Window MessageBoxShown() const { return FindWindowOf(app.pid(), {.class_name = "#32770", .visible = true}); }
};

enum class Capture { None, Window, Screen };

// One step: what the user does to get there, the window that shows it has been reached (polled;
// null while not yet there), how long a user would wait for it, what gets photographed, and what
// the user does after looking. `offered` (optional) says whether the step is offered at all.
struct Step {
  const char* name;      // screenshot name
  const char* expected;  // what the user waits to see, said when it does not come
  Duration timeout;
  std::function<void(Walk&)> go = [](Walk&) {};
  std::function<Window(Walk&)> reached;
  Capture capture = Capture::Window;
  Duration look = kLook;  // before the screenshot
  std::function<void(Walk&)> then = nullptr;
  std::function<bool(Walk&)> offered = nullptr;
};

// ---- What the user does --------------------------------------------------------------------

// Clicks a wizard button once the wizard takes input (a modal window closed just before may
// still be going away).
std::function<void(Walk&)> ClickWizard(const char* button) {
  return [button](Walk& w) {
    WaitUntil([&] { return w.Form("Settings").Enabled(); }, 5s);
    w.Control("Settings", button).Click();
  };
}

std::function<void(Walk&)> CloseForm(const char* form) {
  return [form](Walk& w) {
    const Window window = w.Form(form);
    window.Close();
    WaitUntil([&] { return !window.Visible(); }, 5s);
  };
}

void PickTuneTwo(Walk& w) {
  const Window tune2 = w.Control("ChangeMusicForm", "SelectTune2");
  tune2.Click();
  WaitUntil([&] { return tune2.Check() == CheckState::Checked; }, 5s);
  Sleep(static_cast<DWORD>(kLook.count()));  // tune 2 starts playing
  CloseForm("ChangeMusicForm")(w);
}

void PressOk(Walk& w) {
  FindChild(w.MessageBoxShown(), {.class_name = "Button", .caption = "OK", .caption_match = CaptionMatch::IgnoreAccel})
      .Click();
}

// ---- What the user waits for -----------------------------------------------------------------

// The preparation window with its gauge on its way (a fifth full or more).
Window PreparationFilling(Walk& w) {
  const Window setup = w.Shown("Setup");
  return setup && GaugeValue(FindNamed(setup, "ProgressBar").Text()) >= 20 ? setup : Window{};
}

std::function<Window(Walk&)> FormShown(const char* form) {
  return [form](Walk& w) { return w.Shown(form); };
}

// The wizard on the page with this caption, its panel shown.
std::function<Window(Walk&)> WizardPage(const char* caption, const char* panel) {
  return [caption, panel](Walk& w) {
    const Window wizard = w.Shown("Settings");
    return wizard && wizard.Text() == caption && FindNamed(wizard, panel).Visible() ? wizard : Window{};
  };
}

// The Copying Files page once the copying shows (a file named, or already an outcome message).
Window CopyingUnderway(Walk& w) {
  const Window wizard = WizardPage("Copying Files", "Setup_4")(w);
  if (!wizard) return {};
  const bool progress = !FindNamed(wizard, "CurrentFileLabel").Text().empty() ||
                        GaugeValue(FindNamed(wizard, "TotalProgressBar").Text()) > 0;
  return progress || w.MessageBoxShown() ? wizard : Window{};
}

// The About window once its picture has stopped zooming.
Window AboutPictureStill(Walk& w) {
  const Window about = w.Shown("About");
  if (!about) return {};
  Image now = CaptureWindow(about);
  const auto at = std::chrono::steady_clock::now();
  if (now.empty() || now.pixels != w.picture_seen.pixels) {
    w.picture_seen = std::move(now);
    w.picture_changed = at;
    return {};
  }
  return at - w.picture_changed >= kPictureStill ? about : Window{};
}

bool AboutOffered(Walk& w) {
  const Window about = w.Control("Settings", "AboutButton");
  return about.Visible() && about.Enabled() && !w.MessageBoxShown();
}

// The process has ended; the "window" is only a token that the step is reached.
Window ProgramEnded(Walk& w) {
  return w.app.Running() ? Window{} : Window{GetDesktopWindow()};
}

// ---- The walk --------------------------------------------------------------------------------

const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {.name = "preparation", .expected = "the preparation window filling its gauge", .timeout = 30s,
       .reached = PreparationFilling, .look = 0ms},
      {.name = "welcome", .expected = "the wizard's Welcome page over the backdrop", .timeout = 40s,
       .reached = WizardPage("Welcome", "Setup_1"), .capture = Capture::Screen},
      {.name = "nfo", .expected = "the NFO window after Read .NFO", .timeout = 15s, .go = ClickWizard("NFOButton"),
       .reached = FormShown("NFOView"), .then = CloseForm("NFOView")},
      {.name = "music-options", .expected = "the Music Options window after Change Music", .timeout = 15s,
       .go = ClickWizard("ChangeMusicButton"), .reached = FormShown("ChangeMusicForm"), .then = PickTuneTwo},
      {.name = "select-components", .expected = "the Select Components page after Next", .timeout = 15s,
       .go = ClickWizard("NextButton"), .reached = WizardPage("Select Components", "Setup_2")},
      {.name = "start-copying-files", .expected = "the Start Copying Files page after Next", .timeout = 15s,
       .go = ClickWizard("NextButton"), .reached = WizardPage("Start Copying Files", "Setup_3")},
      {.name = "copying-files", .expected = "the Copying Files page copying the release after Next", .timeout = 30s,
       .go = ClickWizard("NextButton"), .reached = CopyingUnderway, .look = kGlance},
      {.name = "about", .expected = "the About window after About", .timeout = 15s, .go = ClickWizard("AboutButton"),
       .reached = AboutPictureStill, .look = 0ms, .then = CloseForm("About"), .offered = AboutOffered},
      {.name = "outcome", .expected = "the installation's outcome message", .timeout = 180s,
       .reached = [](Walk& w) { return w.MessageBoxShown(); }, .capture = Capture::Screen, .then = PressOk},
      {.name = "end", .expected = "the program ending after OK", .timeout = 30s, .reached = ProgramEnded,
       .capture = Capture::None},
  };
  return steps;
}

// A message box's text on the listing: its line breaks (CR, or CR LF) indented.
std::string Indented(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\n        ";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Seconds since the program was started, for each line of the listing.
double Elapsed(const Walk& w) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - w.started).count();
}

// Saves the next numbered screenshot ("03-nfo") of the window, or of the screen when the window
// is null; returns what the listing says about it.
std::string SaveShot(Walk& w, int& count, const std::string& name, Window window) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d-", ++count);
  // Every visible window of the program paints first, so a shot of the screen is current too.
  for (const Window shown : WindowsOf(w.app.pid())) {
    if (shown.Visible()) Repaint(shown);
  }
  const std::string file = number + name;
  return SaveScreenshot(window, file).empty() ? "  [screenshot " + file + " could not be saved]" : "  [" + file + "]";
}

// What the screen holds when a step is not reached: the program's visible windows, and the
// caption and text of a message box in front.
std::string WhatIsShown(Walk& w) {
  if (!w.app.Running()) {
    const auto code = w.app.WaitExit(0ms);
    return "the program has ended (exit code " + (code ? std::to_string(*code) : std::string("?")) + ")";
  }
  std::string shown;
  for (const Window window : WindowsOf(w.app.pid())) {
    if (!window.Visible()) continue;
    shown += "\n      " + Describe(window) + " (named \"" + ui::ComponentName(window.hwnd()) + "\")";
    if (window.ClassName() == "#32770") {
      const MessageBoxInfo box = ReadMessageBox(window);
      shown += "\n        says: " + Indented(box.text);
    }
  }
  return shown.empty() ? "no window of the program is shown" : "shown:" + shown;
}

int RunWalk(const std::string& setup_exe) {
  Walk w;
  const std::filesystem::path exe = WindowsPath(setup_exe);
  std::printf("starting %s\n", exe.string().c_str());
  w.app = Process::Start({.path = exe.string(), .working_dir = exe.parent_path().string()});
  if (!w.app.started()) {
    std::printf("setup.exe did not start: %s\n", w.app.error().c_str());
    return 2;
  }
  w.started = std::chrono::steady_clock::now();

  const std::vector<Step>& steps = Steps();
  int shots = 0;
  std::size_t at = 0;
  for (; at < steps.size(); ++at) {
    const Step& step = steps[at];
    if (step.offered && !step.offered(w)) {
      std::printf("%5.1f s  not offered: %s\n", Elapsed(w), step.expected);
      continue;
    }
    step.go(w);
    Window window;
    // A program that has ended will not show the step any more: no use waiting.
    WaitUntil([&] { return (window = step.reached(w)) || !w.app.Running(); }, step.timeout);
    // One more look: the program may have ended between the look and the check of its running.
    if (!window) window = step.reached(w);
    if (!window && step.offered && !step.offered(w) && w.app.Running()) {
      // Overtaken: the offer lapsed while the user reached for it (a small release can finish
      // copying between the look at the About button and the click), as a user might meet it.
      std::printf("%5.1f s  no longer offered: %s\n", Elapsed(w), step.expected);
      continue;
    }
    if (!window) {
      const std::string seen = WhatIsShown(w);
      const std::string shot = SaveShot(w, shots, std::string(step.name) + "-not-reached", Window{});
      std::printf("%5.1f s  not reached: %s%s\n      %s\n", Elapsed(w), step.expected, shot.c_str(), seen.c_str());
      break;
    }
    std::string shot;
    if (step.capture != Capture::None) {
      Sleep(static_cast<DWORD>(step.look.count()));
      shot = SaveShot(w, shots, step.name, step.capture == Capture::Window ? window : Window{});
    }
    std::string said;
    if (window.ClassName() == "#32770") {
      const MessageBoxInfo box = ReadMessageBox(window);
      said = "\n      \"" + box.caption + "\": " + Indented(box.text);
    } else if (step.capture == Capture::Window && w.MessageBoxShown()) {
      said = "\n      (a message box came up in front of it meanwhile)";
    }
    std::printf("%5.1f s  reached: %s%s%s\n", Elapsed(w), step.expected, shot.c_str(), said.c_str());
    if (step.then) step.then(w);
  }
  for (std::size_t later = at + 1; later < steps.size(); ++later) {
    std::printf("         not tried: %s\n", steps[later].expected);
  }
  if (w.app.Running()) {
    w.app.Kill();
    std::printf("setup.exe ended by the walkthrough\n");
  } else if (const auto code = w.app.WaitExit(0ms)) {
    std::printf("setup.exe exited with code %lu\n", static_cast<unsigned long>(*code));
  }
  std::printf("screenshots in %s\n", ArtifactsDir().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_walkthrough SETUP_EXE\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IONBF, 0);  // each step's line shows as it happens
  return RunWalk(argv[1]);
}
