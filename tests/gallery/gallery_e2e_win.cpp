// Drives gallery.exe through every control of the window library: the gauge's texts and
// clamping, three-state check boxes, radio groups, the edit, the memos, run-time label style,
// line breaks at a lone CR, the timer, the keyboard (default button, tab order, accelerators of
// buttons and labels, Escape), the Tag, the general error report for handler and creation
// errors, and modal runs ended by Close, by the close box and by the application's Terminate.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "driver.hpp"
#include "gallery_exit_code.hpp"
#include "ui/inspect.hpp"

using namespace orvex::driver;

namespace {

constexpr const char* kTitle = "Gallery";  // the application title: the error report's caption

// The control whose layout name is `name` (ui/inspect.hpp).
Window Named(Window form, const std::string& name) {
  for (Window w : DescendantsOf(form)) {
    if (ui::IsComponentNamed(w.hwnd(), name)) return w;
  }
  return {};
}

std::string NameOf(Window w) { return w ? ui::ComponentName(w.hwnd()) : std::string("(no focus)"); }

struct Gallery {
  Report& r;
  Process app;
  Window form;

  Window Control(const std::string& name) {
    Window w = Named(form, name);
    r.Check("control " + name + " found", bool(w), name, "missing", form);
    r.Require(bool(w));
    return w;
  }
  void Click(const std::string& name) { Control(name).Click(); }
  void WaitText(const std::string& check, const std::string& name, const std::string& expected) {
    Window w = Control(name);
    r.WaitEqual(check, [&] { return w.Text(); }, expected, form);
  }
  LRESULT Inspect(Window w, ui::Inspect what) {
    static const UINT message = RegisterWindowMessageA(ui::kInspectMessageName);
    return w.Send(message, static_cast<WPARAM>(what)).value_or(-1);
  }
};

// Starts the gallery and answers the error its broken form reports while the forms are created.
Gallery Start(Report& r) {
  Gallery g{r, r.Launch("gallery starts", {.path = WindowsPath(ORVEX_GALLERY_EXE)}), {}};
  r.Require(g.app.started());
  Window box = r.ExpectWindow("creation error reported", g.app.pid(), {.class_name = "#32770", .caption = kTitle});
  r.Require(bool(box));
  const MessageBoxInfo info = ReadMessageBox(box);
  r.Equal("creation error text, full stop added", std::string("The broken form cannot be made."), info.text, box);
  r.Equal("creation error icon", IconKind::Error, info.icon, box);
  FindChild(box, {.class_name = "Button"}).Click();
  r.ExpectGone("creation error box closed", box);
  // Start-up went on: the main form shows, and the modal form made after the broken one works.
  g.form = r.ExpectWindow("gallery shown", g.app.pid(), {.caption = "Control Gallery", .visible = true});
  r.Require(bool(g.form));
  return g;
}

void CheckGauge(Gallery& g) {
  Window gauge = g.Control("Gauge");
  g.r.Equal("gauge starts at 0 %", std::string("0 %"), gauge.Text());
  // Each value is reached from a different one, so a stuck gauge cannot pass.
  const struct { const char* button; const char* shown; } cases[] = {
      {"Gauge42Button", "42 %"},  {"Gauge100Button", "100 %"}, {"Gauge150Button", "100 %"},
      {"Gauge42Button", "42 %"},  {"Gauge150Button", "100 %"}, {"GaugeMinus5Button", "0 %"},
      {"Gauge42Button", "42 %"},  {"GaugeMinus5Button", "0 %"}, {"Gauge0Button", "0 %"},
      {"Gauge42Button", "42 %"},
  };
  for (const auto& c : cases) {
    g.Click(c.button);
    g.r.WaitEqual(std::string(c.button) + " shows " + c.shown, [&] { return gauge.Text(); }, std::string(c.shown), gauge);
  }
  // At 50 %: a black border, a navy bar over the left half, white beyond it, and the text
  // split at the bar's edge: white letters over the bar, navy letters beside it.
  g.Click("Gauge50Button");
  g.r.WaitEqual("Gauge50Button shows 50 %", [&] { return gauge.Text(); }, std::string("50 %"), gauge);
  Repaint(gauge);
  const Image shot = CaptureWindow(gauge);
  g.r.Require(!shot.empty());
  const int edge = 1 + (shot.width - 2) / 2;
  g.r.Equal("gauge border is black", std::uint32_t{0x000000}, shot.pixels[static_cast<std::size_t>(shot.width * (shot.height / 2))], gauge);
  g.r.Equal("gauge bar is navy", std::uint32_t{0x000080}, shot.pixels[static_cast<std::size_t>(shot.width * 3 + 3)], gauge);
  g.r.Equal("gauge background is white", std::uint32_t{0xFFFFFF}, shot.pixels[static_cast<std::size_t>(shot.width * 3 + shot.width - 4)], gauge);
  int white_over_bar = 0, navy_beside_bar = 0;
  for (int y = 1; y < shot.height - 1; ++y) {
    for (int x = 1; x < shot.width - 1; ++x) {
      const std::uint32_t pixel = shot.pixels[static_cast<std::size_t>(y * shot.width + x)];
      if (x < edge && pixel == 0xFFFFFF) ++white_over_bar;
      if (x >= edge && pixel == 0x000080) ++navy_beside_bar;
    }
  }
  g.r.Check("white letters over the bar", white_over_bar > 5, "> 5 white pixels", std::to_string(white_over_bar), gauge);
  g.r.Check("navy letters beside the bar", navy_beside_bar > 5, "> 5 navy pixels", std::to_string(navy_beside_bar), gauge);
}

void CheckCheckBoxes(Gallery& g) {
  Window box = g.Control("TriStateCheck");
  g.r.Equal("tri-state box starts unchecked", CheckState::Unchecked, box.Check(), box);
  // Set from code: unchecked -> checked -> grayed -> unchecked.
  for (CheckState expected : {CheckState::Checked, CheckState::Indeterminate, CheckState::Unchecked}) {
    g.Click("CycleCheckButton");
    g.r.WaitEqual("cycled to " + ToText(expected), [&] { return box.Check(); }, expected, box);
  }
  // Clicked: unchecked -> grayed (grayed allowed) -> checked -> unchecked, the handler each time.
  const struct { CheckState state; const char* clicks; } clicks[] = {
      {CheckState::Indeterminate, "Clicks: 1"}, {CheckState::Checked, "Clicks: 2"}, {CheckState::Unchecked, "Clicks: 3"}};
  for (const auto& c : clicks) {
    box.Click();
    g.WaitText(std::string("click handler ran: ") + c.clicks, "TriStateLabel", c.clicks);
    g.r.Equal("clicked to " + ToText(c.state), c.state, box.Check(), box);
  }
  // A handler that sets the state back wins over the click, as for the installer's game files.
  Window grayed = g.Control("AlwaysGrayedCheck");
  g.r.Equal("always-grayed box starts grayed", CheckState::Indeterminate, grayed.Check(), grayed);
  for (const char* expected : {"Clicks: 1", "Clicks: 2"}) {
    grayed.Click();
    g.WaitText(std::string("always-grayed click handled: ") + expected, "GrayedClicksLabel", expected);
    g.r.Equal("still grayed after the click", CheckState::Indeterminate, grayed.Check(), grayed);
  }
}

void CheckRadioButtons(Gallery& g) {
  Window tune1 = g.Control("RadioTune1"), tune2 = g.Control("RadioTune2"), none = g.Control("RadioNoMusic");
  g.r.Equal("tune 1 selected at start", CheckState::Checked, tune1.Check());
  tune2.Click();
  g.WaitText("tune 2 chosen", "RadioLabel", "Chosen: Tune 2 (1 choices)");
  g.r.Equal("tune 1 cleared", CheckState::Unchecked, tune1.Check());
  // A click on the selected button runs no handler: the next choice is the second.
  tune2.Click();
  none.Click();
  g.WaitText("clicking the selected one runs no handler", "RadioLabel", "Chosen: No music (2 choices)");
  g.r.Equal("tune 2 cleared", CheckState::Unchecked, tune2.Check());
}

void CheckTextControls(Gallery& g) {
  g.Control("NameEdit").SetText("Hello & bye");
  g.WaitText("edit change handler ran", "EchoLabel", "Hello & bye");

  // One line, a lone CR: the label breaks there and is twice as high as a one-line label.
  const RECT one = g.Control("OneLineLabel").Rect(), two = g.Control("CrLabel").Rect();
  g.r.Equal("a lone CR breaks a label's line", 2 * (one.bottom - one.top), two.bottom - two.top);

  g.Click("FillMemoButton");
  Window log = g.Control("LogMemo");
  g.r.WaitEqual("visible memo shows the added line", [&] { return log.Text(); },
                std::string("The memo's first line\r\nHidden memo lines: 100000"), log, Duration{30000});
  // The hidden memo builds its text only now, when it is read.
  Window hidden = g.Control("HiddenMemo");
  g.r.Equal("hidden memo has 100,000 lines", LRESULT{100000}, hidden.Send(EM_GETLINECOUNT).value_or(-1));
  std::size_t expected_length = 0;
  for (int i = 1; i <= 100000; ++i) expected_length += std::to_string(i).size() + 5 + 2;
  expected_length -= 2;  // no line break after the last line
  // Read in parts: a text of a million characters or more does not cross processes in every Wine.
  g.r.Equal("hidden memo text length", static_cast<LRESULT>(expected_length),
            hidden.Send(WM_GETTEXTLENGTH).value_or(-1));
  g.r.Equal("hidden memo text begins right, cut where the reader's buffer ends",
            std::string("Line 1\r\nLine 2\r\nLi"), hidden.TextStart(18));
  // Asking for a line makes the memo fill its edit control (which takes a while): the edit
  // control then holds the same text, its last line where the length says.
  g.r.Equal("the filled edit control's last line starts where the text's length says",
            static_cast<LRESULT>(expected_length - 11), hidden.Send(EM_LINEINDEX, 99999, 0, Duration{30000}).value_or(-1));
  g.r.Equal("hidden memo ends with line 100,000", std::string("Line 100000"), hidden.Line(99999));
  g.r.Equal("and has line 50,000 in its place", std::string("Line 50000"), hidden.Line(49999));
}

void CheckLabelStyle(Gallery& g) {
  Window label = g.Control("StyleLabel");
  g.r.Equal("label starts in the window text colour", static_cast<LRESULT>(GetSysColor(COLOR_WINDOWTEXT)),
            g.Inspect(label, ui::Inspect::FontColor));
  g.r.Equal("label starts in normal weight", LRESULT{FW_NORMAL}, g.Inspect(label, ui::Inspect::FontWeight));
  g.Click("StyleButton");
  g.r.WaitEqual("label turned red", [&] { return g.Inspect(label, ui::Inspect::FontColor); },
                static_cast<LRESULT>(RGB(255, 0, 0)), label);
  g.r.Equal("label turned bold", LRESULT{FW_BOLD}, g.Inspect(label, ui::Inspect::FontWeight));
  // And the screen shows red letters.
  Repaint(g.form);
  const Image shot = CaptureWindow(label);
  int red = 0;
  for (std::uint32_t pixel : shot.pixels) red += pixel == 0xFF0000;
  g.r.Check("red letters on screen", red > 20, "> 20 red pixels", std::to_string(red), label);
}

// A label sized to its text repaints what it changes by itself, with nothing asking the window
// to repaint: its letters where it grew, and where a longer text stood the parent behind it
// again. The echo label has its panel to itself there; the radio label lies over a radio
// button, so the group box's other children take part too.
void CheckLabelResize(Gallery& g) {
  const auto count_not = [](const Image& shot, COLORREF background) {
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) count += shot.At(x, y) != background;
    return count;
  };
  // `show(true)` gives the label a longer text, `show(false)` a shorter one.
  const auto check = [&](const std::string& what, const std::string& label_name, const std::string& parent_name,
                         const std::function<void(bool)>& show) {
    Window label = g.Control(label_name);
    const auto background = static_cast<COLORREF>(g.Inspect(g.Control(parent_name), ui::Inspect::BackgroundColor));
    const auto shows = [&](bool wide) {
      const std::string before = label.Text();
      show(wide);
      g.r.WaitTrue(what + ": text changed", [&] { return label.Text() != before; }, "a new text", [&] { return before; }, label);
      return label.Rect();
    };
    const RECT before = label.Rect();
    const RECT wide = shows(true);
    g.r.Require(g.r.Check(what + ": label widened", wide.right > before.right + 8, "right edge beyond " + std::to_string(before.right + 8),
                          std::to_string(wide.right), label));
    int letters = 0;
    g.r.WaitTrue(what + ": letters where the label grew", [&] {
      letters = count_not(CaptureAsShown(RECT{before.right, wide.top, wide.right, wide.bottom}), background);
      return letters > 5;
    }, "over 5 letter pixels", [&] { return std::to_string(letters); }, label);
    const RECT narrow = shows(false);
    g.r.Require(g.r.Check(what + ": label narrowed", narrow.right < wide.right, "right edge left of " + std::to_string(wide.right),
                          std::to_string(narrow.right), label));
    int stale = 0;
    g.r.WaitTrue(what + ": the parent shows again where the longer text was", [&] {
      const Image shot = CaptureAsShown(RECT{narrow.right, wide.top, wide.right, wide.bottom});
      stale = count_not(shot, background);
      return !shot.empty() && stale == 0;
    }, "0 stale pixels", [&] { return std::to_string(stale) + " stale pixels"; }, label);
  };
  Window edit = g.Control("NameEdit");
  check("echo label", "EchoLabel", "TextPanel", [&](bool wide) { edit.SetText(wide ? "WWWWWWWW" : "W"); });
  g.Click("RadioTune1");  // from "No music", where the radio buttons' check left it
  Window radio_label = g.Control("RadioLabel");
  g.r.WaitTrue("tune 1 chosen again", [&] { return radio_label.Text().find("Tune 1") != std::string::npos; }, "Tune 1",
               [&] { return radio_label.Text(); }, radio_label);
  check("radio label", "RadioLabel", "RadioGroup", [&](bool wide) { g.Click(wide ? "RadioNoMusic" : "RadioTune1"); });
}

// The backdrop's gradient, navy to white in three transitions of 50 bands, and the outlined
// text over it, transparent between its white, black-edged letters.
void CheckBackdrop(Gallery& g) {
  Window gradient = g.Control("Backdrop"), text = g.Control("BackdropText");
  // The driver reads texts as UTF-8: the ANSI byte 0xA9 comes back as "\xC2\xA9".
  g.r.Equal("outlined text keeps its lone CR and ©", std::string(" Gallery Game\r \xC2\xA9 Orvex Soft"), text.Text());
  Repaint(g.form);
  const Image shot = CaptureWindow(gradient);
  g.r.Require(!shot.empty());
  auto at = [&](int x, int y) { return shot.pixels[static_cast<std::size_t>(y * shot.width + x)]; };
  const int x = shot.width - 3;  // right of the text
  const std::uint32_t highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const std::uint32_t white_rgb = (highlight & 0xFF) << 16 | (highlight & 0xFF00) | (highlight >> 16 & 0xFF);
  const struct { int y; std::uint32_t rgb; const char* what; } rows[] = {
      {0, 0x000080, "top row navy"},
      {shot.height / 3, 0x0080C0, "a third down (0,128,192)"},
      {shot.height * 2 / 3, 0x0080FF, "two thirds down (0,128,255)"},
      {shot.height - 1, white_rgb, "bottom row the button highlight"},
  };
  for (const auto& row : rows) g.r.Equal(std::string("gradient ") + row.what, row.rgb, at(x, row.y), gradient);
  int distinct_bands = 0;
  for (int y = 1; y < shot.height; ++y) distinct_bands += at(x, y) != at(x, y - 1);
  g.r.Check("gradient drawn in bands", distinct_bands >= 100 && distinct_bands <= 150, "100..150 colour steps",
            std::to_string(distinct_bands), gradient);

  const Image letters = CaptureWindow(text);
  int white = 0, black = 0;
  for (std::uint32_t pixel : letters.pixels) {
    white += pixel == 0xFFFFFF;
    black += pixel == 0x000000;
  }
  g.r.Check("white letters", white > 200, "> 200 white pixels", std::to_string(white), text);
  g.r.Check("black outline", black > 200, "> 200 black pixels", std::to_string(black), text);
  // Transparent: below the second line the text control shows the gradient's pixels.
  const RECT tr = text.Rect(), gr = gradient.Rect();
  const int lx = letters.width - 2, ly = letters.height - 2;
  g.r.Equal("outlined text is transparent", at(tr.left - gr.left + lx, tr.top - gr.top + ly),
            letters.pixels[static_cast<std::size_t>(ly * letters.width + lx)], text);
}

// The borderless maximized form covers the screen with its gradient; closing it hides it.
void CheckMaximizedBackdrop(Gallery& g) {
  g.Click("BackdropButton");
  Window backdrop = g.r.ExpectWindow("backdrop shown", g.app.pid(), {.caption = "Backdrop", .visible = true});
  if (!backdrop) return;
  const RECT r = backdrop.Rect();
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  g.r.Equal("backdrop covers the screen", ToText(screen_w) + "x" + ToText(screen_h) + " at 0,0",
            ToText(r.right - r.left) + "x" + ToText(r.bottom - r.top) + " at " + ToText(r.left) + "," + ToText(r.top), backdrop);
  g.r.Equal("backdrop has no frame", ToText(screen_w) + "x" + ToText(screen_h),
            ToText(backdrop.ClientSize().cx) + "x" + ToText(backdrop.ClientSize().cy), backdrop);
  Window gradient = Named(backdrop, "FilledBackGround");
  g.r.Check("gradient fills the backdrop", gradient && gradient.ClientSize().cx == screen_w &&
            gradient.ClientSize().cy == screen_h, "the screen's size",
            ToText(gradient.ClientSize().cx) + "x" + ToText(gradient.ClientSize().cy), backdrop);
  Repaint(backdrop);
  g.r.Check("backdrop screenshot saved", !SaveScreenshot(backdrop, "backdrop").empty());
  backdrop.Close();
  g.r.ExpectGone("closing the backdrop hides it", backdrop);
  g.r.Check("hidden, not destroyed", backdrop.Exists(), "window exists", "destroyed");
}

void CheckProcessMessages(Gallery& g) {
  g.Click("WorkButton");
  g.WaitText("long handler running", "WorkLabel", "Working");
  g.Click("StopButton");
  g.WaitText("its loop let the Stop click through", "WorkLabel", "Stopped");
}

void CheckTimer(Gallery& g) {
  Window ticks = g.Control("TickLabel");
  auto count = [&] {
    const std::string text = ticks.Text();
    return text.rfind("Ticks: ", 0) == 0 ? std::atoi(text.c_str() + 7) : -1;
  };
  const int first = count();
  g.r.WaitTrue("timer ticks counted", [&] { return count() >= first + 5; }, "5 more ticks",
               [&] { return ticks.Text(); }, ticks);
}

void CheckKeyboard(Gallery& g) {
  // Enter in the edit presses the default button (42).
  g.Click("Gauge0Button");
  g.WaitText("gauge back at 0 %", "Gauge", "0 %");
  Window edit = g.Control("NameEdit");
  edit.ClickAt(5, 5);
  g.r.WaitTrue("edit has the focus", [&] { return edit.Focus() == edit; }, "NameEdit focused",
               [&] { return Describe(edit.Focus()); });
  PostKey(edit, VK_RETURN);
  g.WaitText("Enter presses the default button", "Gauge", "42 %");
  // Tab goes on in the layout's tab order: the panel's next control.
  PostKey(edit, VK_TAB);
  Window log = g.Control("LogMemo");
  g.r.WaitTrue("Tab moves to the next control", [&] { return edit.Focus() == log; }, "LogMemo focused",
               [&] { return Describe(edit.Focus()); });
  // Alt+Y: the accelerator of "C&ycle its state".
  Window box = g.Control("TriStateCheck");
  const CheckState before = box.Check();
  g.form.Post(WM_SYSCHAR, 'y', 1 << 29);
  g.r.WaitTrue("Alt+Y presses C&ycle its state", [&] { return box.Check() != before; }, "state changed",
               [&] { return ToText(box.Check()); });
}

// Tab order from the layout: Gauge42Button names place 0 and QuitButton place 2, so the radio
// group (naming none) fills place 1; in the text panel LogMemo names place 1 ahead of the Fill
// button above it. The first in tab order has the focus when the gallery is first shown.
void CheckTabOrder(Gallery& g) {
  g.r.WaitEqual("first in tab order focused at start", [&] { return NameOf(g.form.Focus()); },
                std::string("Gauge42Button"), g.form);
  for (const char* next : {"RadioTune1", "QuitButton", "NameEdit", "LogMemo", "FillMemoButton", "Gauge0Button"}) {
    PostKey(g.form.Focus(), VK_TAB);
    g.r.WaitEqual(std::string("Tab to ") + next, [&] { return NameOf(g.form.Focus()); }, std::string(next), g.form);
  }
  // WS_TABSTOP marks the controls Tab stops at: buttons, edits, the selected radio button.
  const struct { const char* name; bool stop; } styles[] = {
      {"Gauge42Button", true}, {"NameEdit", true}, {"LogMemo", true}, {"TriStateCheck", true},
      {"RadioTune1", true}, {"RadioTune2", false}, {"NameLabel", false}, {"TextPanel", false},
  };
  for (const auto& s : styles)
    g.r.Equal(std::string(s.name) + (s.stop ? " is" : " is not") + " a tab stop", s.stop,
              (g.Control(s.name).Style() & WS_TABSTOP) != 0);
}

// Alt+letter on a label focuses the control it names, or else the next tab stop after it.
void CheckLabelAccelerators(Gallery& g) {
  g.form.Post(WM_SYSCHAR, 'a', 1 << 29);  // "N&ame:" names none: the edit after it
  g.r.WaitEqual("Alt+A on N&ame: focuses the edit after it", [&] { return NameOf(g.form.Focus()); },
                std::string("NameEdit"), g.form);
  g.form.Post(WM_SYSCHAR, 'c', 1 << 29);  // "Fish && &Chips" names LogMemo
  g.r.WaitEqual("Alt+C on Fish && &Chips focuses its LogMemo", [&] { return NameOf(g.form.Focus()); },
                std::string("LogMemo"), g.form);
}

// The Tag: set by the layout (41), raised by the program; read here as the window's user data.
void CheckTag(Gallery& g) {
  Window button = g.Control("TagButton");
  g.r.Equal("Tag from the layout", 41, ui::ComponentTag(button.hwnd()), button);
  button.Click();
  g.r.WaitEqual("Tag raised by the program", [&] { return ui::ComponentTag(button.hwnd()); }, 42, button);
  g.r.Equal("other controls' Tag is 0", 0, ui::ComponentTag(g.Control("Gauge0Button").hwnd()));
}

// The owner-drawn list built in code: its items have the height its MeasureItem gave and the
// colours its DrawItem painted, both handed on by the form.
void CheckOwnerDrawnItems(Gallery& g) {
  Window list = g.Control("SwatchList");
  g.r.Equal("owner-drawn item measured by the control", LRESULT{15}, list.Send(LB_GETITEMHEIGHT, 0).value_or(-1), list);
  const struct { int y; COLORREF colour; const char* what; } items[] = {
      {7, RGB(0, 160, 0), "first item drawn green"}, {22, RGB(255, 0, 255), "second item drawn magenta"}};
  // The list paints when its window gets to it: the colours are waited for, not read once.
  for (const auto& item : items) {
    g.r.WaitEqual(std::string("owner-drawn ") + item.what, [&] {
      const std::optional<COLORREF> seen = PixelAt(list, 10, item.y);
      return seen ? ToText(*seen) : std::string("none");
    }, ToText(item.colour), list);
  }
}

void CheckErrorReports(Gallery& g) {
  const struct { const char* button; const char* shown; } errors[] = {
      {"ErrorButton", "Bad thing."},           // "g" sorts after ".": a full stop is added
      {"DotErrorButton", "Ends with dot."},    // ends with ".": nothing added
      {"BangErrorButton", "Ends with !"},      // "!" sorts before ".": nothing added
  };
  for (const auto& e : errors) {
    g.Click(e.button);
    Window box = g.r.ExpectWindow(std::string(e.button) + " reports its error", g.app.pid(),
                                  {.class_name = "#32770", .caption = kTitle});
    if (!box) continue;
    const MessageBoxInfo info = ReadMessageBox(box);
    g.r.Equal(std::string(e.button) + " text", std::string(e.shown), info.text, box);
    g.r.Equal(std::string(e.button) + " icon", IconKind::Error, info.icon, box);
    g.r.Equal(std::string(e.button) + " has one OK button", std::string("OK"),
              info.buttons.size() == 1 ? info.buttons[0] : ToText(info.buttons.size()) + " buttons", box);
    g.r.Equal("the gallery waits while the box is open", false, g.form.Enabled(), box);
    FindChild(box, {.class_name = "Button"}).Click();
    g.r.ExpectGone(std::string(e.button) + " box closed", box);
    g.r.WaitEqual("the gallery goes on after the report", [&] { return g.form.Enabled(); }, true);
  }
  g.Click("Gauge0Button");
  g.WaitText("events are handled after the errors", "Gauge", "0 %");
}

Window OpenModal(Gallery& g, const std::string& step) {
  g.Click("ModalButton");
  Window modal = g.r.ExpectWindow(step + ": modal form shown", g.app.pid(), {.caption = "Modal Form", .visible = true});
  g.r.WaitEqual(step + ": gallery disabled meanwhile", [&] { return g.form.Enabled(); }, false, g.form);
  const RECT m = modal.Rect(), f = g.form.Rect();
  const int dx = (m.left + m.right) / 2 - (f.left + f.right) / 2, dy = (m.top + m.bottom) / 2 - (f.top + f.bottom) / 2;
  g.r.Check(step + ": modal form centred over the main form", std::abs(dx) <= 1 && std::abs(dy) <= 1, "offset 0,0",
            std::to_string(dx) + "," + std::to_string(dy));
  if (step == "close button")  // its first showing: the control the form names has the focus
    g.r.WaitEqual(step + ": the form's named control focused", [&] { return NameOf(modal.Focus()); },
                  std::string("StopButton"), modal);
  return modal;
}

void CheckModalRuns(Gallery& g) {
  Window modal = OpenModal(g, "close button");
  if (modal) Named(modal, "CloseButton").Click();
  g.r.ExpectGone("Close ends the modal run", modal);
  g.WaitText("close handler ran once", "CloseCountLabel", "Close handler runs: 1");
  g.WaitText("ShowModal returned cancel", "ModalLabel", "Modal result: 2");
  g.r.WaitEqual("gallery enabled again", [&] { return g.form.Enabled(); }, true);

  modal = OpenModal(g, "close box");
  modal.Close();
  g.r.ExpectGone("the close box ends the modal run", modal);
  g.WaitText("close handler ran again", "CloseCountLabel", "Close handler runs: 2");

  // The close box while a handler of the modal form is still running (letting events through):
  // the request waits until the handler has returned, then closes the form.
  modal = OpenModal(g, "close box during a handler");
  if (modal) {
    Window work_label = Named(modal, "WorkLabel");
    Named(modal, "WorkButton").Click();
    g.r.WaitEqual("modal handler running", [&] { return work_label.Text(); }, std::string("Working"), modal);
    modal.Close();
    Named(modal, "StopButton").Click();  // posted after WM_CLOSE, so handled after it
    g.r.WaitEqual("the handler ran to its end with the form shown", [&] { return work_label.Text(); },
                  std::string("Stopped, still shown"), modal);
    g.r.ExpectGone("then the close request closed the form", modal);
    g.WaitText("close handler ran a third time", "CloseCountLabel", "Close handler runs: 3");
  }

  // Terminate from a timer while the modal form runs: the form is hidden, ShowModal returns,
  // its close handler does not run, and the program ends (the exit code tells what happened).
  modal = OpenModal(g, "terminate");
  if (modal) Named(modal, "TerminateButton").Click();
  g.r.ExpectExit("Terminate ends the modal run and the program", g.app,
                 GalleryExitCode(/*modal_close_handler_runs=*/3, /*modal_returns=*/4,
                                 /*modal_visible_after_return=*/false, /*main_close_handler_ran=*/false));
}

}  // namespace

int main() {
  return RunTest("gallery_e2e", [](Report& r) {
    {
      Gallery g = Start(r);
      r.Equal("client size in exact pixels", std::string("600x440"),
              ToText(g.form.ClientSize().cx) + "x" + ToText(g.form.ClientSize().cy));
      CheckTabOrder(g);
      CheckLabelAccelerators(g);
      CheckTag(g);
      CheckOwnerDrawnItems(g);
      CheckGauge(g);
      CheckCheckBoxes(g);
      CheckRadioButtons(g);
      CheckTextControls(g);
      CheckLabelStyle(g);
      CheckLabelResize(g);
      CheckBackdrop(g);
      CheckTimer(g);
      CheckProcessMessages(g);
      CheckMaximizedBackdrop(g);
      Repaint(g.form);
      r.Check("screenshot saved", !SaveScreenshot(g.form, "gallery").empty());
      CheckKeyboard(g);
      CheckErrorReports(g);
      CheckModalRuns(g);
    }
    {
      // Escape presses the cancel button (Quit), which closes the main form: the program ends.
      Gallery g = Start(r);
      PostKey(g.form, VK_ESCAPE);
      r.ExpectExit("closing the main form ends the program", g.app,
                   GalleryExitCode(0, 0, false, /*main_close_handler_ran=*/true));
    }
  });
}
