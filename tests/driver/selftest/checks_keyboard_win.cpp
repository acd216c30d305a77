// Keys: posted to a control's queue (no focus needed) and synthesised with SendInput (to the
// focused control of the foreground window).
#include "selftest.hpp"

namespace orvex::driver::selftest {

void CheckKeyboard(Report& r, Target& t) {
  const Window edit = FindChild(t.main, {.id = kNameEditId});
  const Window show_error = FindChild(t.main, {.id = kShowErrorId});
  auto edit_text = [&] { return edit.Text(); };

  edit.SetText("");
  r.Check("characters posted", PostText(edit, "abc"));
  r.WaitEqual("posted characters typed", edit_text, std::string("abc"), t.main);
  // The target's TranslateMessage turns a posted key-down into its character.
  r.Check("backspace posted", PostKey(edit, VK_BACK));
  r.WaitEqual("posted backspace deletes", edit_text, std::string("ab"), t.main);
  // The target's IsDialogMessage moves the focus on a posted Tab.
  PostKey(edit, VK_TAB);
  r.WaitEqual("posted Tab moves the focus to the next tab stop", [&] { return t.main.Focus(); }, show_error, t.main);

  edit.ClickAt(5, 5);
  r.WaitEqual("focus back on the edit", [&] { return t.main.Focus(); }, edit, t.main);
  edit.SetText("");
  r.Check("window brought to the front", BringToFront(t.main));
  r.Equal("the foreground window", t.main, Window(GetForegroundWindow()));
  r.Check("text typed", TypeText(t.main, "xyz"));
  r.WaitEqual("typed text arrives in the focused edit", edit_text, std::string("xyz"), t.main);
  r.Check("key typed", TypeKey(t.main, VK_BACK));
  r.WaitEqual("typed backspace deletes", edit_text, std::string("xy"), t.main);
  TypeKey(t.main, VK_HOME);
  TypeKey(t.main, 'Q', /*shift=*/true);
  r.WaitEqual("Home, then a shifted letter", edit_text, std::string("Qxy"), t.main);
}

}  // namespace orvex::driver::selftest
