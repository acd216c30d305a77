// The music options window end to end, through music_ui_host.exe (music_ui_host_win.cpp), which
// stands in for the wizard and shows in its label "Calls" every call the window made on the
// wizard's music. Authors "Alice", "ERROR" (a key missing from the release description) and ""
// (an empty value).
//
// Clicks are posted and handled in order, so a click that must run nothing is followed by one that
// must run something, and the whole record of calls is compared after it: a stray call from the
// first would show there.
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "driver.hpp"
#include "ui/inspect.hpp"

using namespace orvex::driver;

namespace {

// The control whose layout name is `name` (ui/inspect.hpp).
Window Named(Window form, const std::string& name) {
  for (Window w : DescendantsOf(form)) {
    if (ui::IsComponentNamed(w.hwnd(), name)) return w;
  }
  return {};
}

const std::vector<std::string> kChoices = {"SelectTune1", "SelectTune2", "SelectTune3", "NoMusic"};

// The checked choices, "+" between them: one name when the group works.
std::string Selected(Window form) {
  std::string selected;
  for (const std::string& name : kChoices) {
    if (Named(form, name).Check() == CheckState::Checked) selected += (selected.empty() ? "" : "+") + name;
  }
  return selected;
}

}  // namespace

int main(int argc, char** argv) {
  return RunTest("music_ui", [&](Report& r) {
    r.Require(r.Check("host program given", argc > 1, "path of music_ui_host.exe", "none"));
    Process app = r.Launch("host starts", {.path = argv[1], .args = {"Alice", "ERROR", ""}});
    r.Require(app.started());
    Window host = r.ExpectWindow("host window", app.pid(), {.caption = "Music host", .visible = true});
    r.Require(bool(host));
    const Window calls = Named(host, "Calls");
    const Window change_music = Named(host, "ChangeMusicButton");
    r.Require(r.Check("host controls found", calls && change_music, "Calls, ChangeMusicButton", "missing", host));
    auto calls_text = [&] { return calls.Text(); };
    r.Equal("no call before the window is used", std::string(), calls.Text());

    // ---- First showing: modal, captions from the authors, tune 1 selected ----------------------
    change_music.Click();
    Window form = r.ExpectWindow("options window shown", app.pid(), {.caption = "Music Options", .visible = true});
    r.Require(bool(form));
    r.WaitEqual("host disabled while it is open", [&] { return host.Enabled(); }, false, form);
    r.Equal("client size", std::string("233x118"),
            std::to_string(form.ClientSize().cx) + "x" + std::to_string(form.ClientSize().cy), form);
    const RECT h = host.Rect();
    const RECT f = form.Rect();
    r.Check("centred over the main window",
            std::abs((h.left + h.right) - (f.left + f.right)) <= 2 && std::abs((h.top + h.bottom) - (f.top + f.bottom)) <= 2,
            "centres within a pixel", Describe(host) + " / " + Describe(form), form);
    const std::pair<const char*, const char*> captions[] = {
        {"RadioGroup1", "Change Music"},      {"SelectTune1", "Tune 1 by Alice"}, {"SelectTune2", "Tune 2 by ERROR"},
        {"SelectTune3", "Tune 3 by "},        {"NoMusic", "No Music"},
    };
    for (const auto& [name, caption] : captions) {
      r.Equal(std::string(name) + " caption", std::string(caption), Named(form, name).Text(), form);
    }
    r.Equal("tune 1 selected at start", std::string("SelectTune1"), Selected(form), form);
    r.Check("screenshot saved", !SaveScreenshot(form, "music_options").empty(), "music_options.bmp", "not written");

    // ---- Choices: (a click that must run nothing, then) a click that must run something --------
    struct Step {
      const char* repeat;  // the selected button clicked again first, or nullptr
      const char* choice;
      const char* record;  // every call so far
    };
    const Step steps[] = {
        {"SelectTune1", "SelectTune2", "Stop Play(Setup_2.mod)"},
        {"SelectTune2", "NoMusic", "Stop Play(Setup_2.mod) Stop"},
        {"NoMusic", "SelectTune3", "Stop Play(Setup_2.mod) Stop Stop Play(Setup_3.mod)"},
        {nullptr, "SelectTune1", "Stop Play(Setup_2.mod) Stop Stop Play(Setup_3.mod) Stop Play(Setup_1.mod)"},
    };
    for (const Step& step : steps) {
      if (step.repeat) Named(form, step.repeat).Click();
      Named(form, step.choice).Click();
      const std::string what = std::string(step.repeat ? step.repeat + std::string(" again, then ") : "") + step.choice;
      r.WaitEqual(what + ": calls", calls_text, std::string(step.record), form);
      r.Equal(what + ": selected", std::string(step.choice), Selected(form), form);
    }
    std::string record = steps[std::size(steps) - 1].record;

    // The keyboard: the arrow moves the selection from the focused tune 1 to tune 2.
    r.WaitEqual("tune 1 has the focus", [&] { return form.Focus() == Named(form, "SelectTune1"); }, true, form);
    PostKey(form.Focus(), VK_DOWN);
    record += " Stop Play(Setup_2.mod)";
    r.WaitEqual("Down arrow: calls", calls_text, record, form);
    r.Equal("Down arrow: selected", std::string("SelectTune2"), Selected(form), form);

    // ---- Closing hides the window and leaves the music as chosen; reopening shows the choice ---
    form.Close();
    r.ExpectGone("close box hides the window", form);
    r.WaitEqual("host enabled again", [&] { return host.Enabled(); }, true, host);
    r.Check("the window still exists, hidden", form.Exists() && !form.Visible(), "hidden window", Describe(form));
    r.Equal("closing made no call", record, calls.Text());

    change_music.Click();
    Window again = r.ExpectWindow("options window shown again", app.pid(), {.caption = "Music Options", .visible = true});
    r.Equal("the same window", form, again, again);
    r.Equal("the last choice still selected", std::string("SelectTune2"), Selected(form), again);
    r.Equal("reopening made no call", record, calls.Text());
    Named(form, "SelectTune3").Click();
    record += " Stop Play(Setup_3.mod)";
    r.WaitEqual("a choice after reopening: calls", calls_text, record, form);
    form.Close();
    r.ExpectGone("closed again", form);

    r.WaitEqual("host enabled before it closes", [&] { return host.Enabled(); }, true, host);
    host.Close();
    r.ExpectExit("host ends", app, 0);
  });
}
