// Reading control state and clicking: texts, check states (three of them), visibility,
// enabled state, geometry, focus.
#include "selftest.hpp"

namespace orvex::driver::selftest {
void CheckControls(Report& r, Target& t) {
  const Window status = FindChild(t.main, {.id = kStatusId});
  const Window greet = FindChild(t.main, {.id = kGreetId});
  const Window remember = FindChild(t.main, {.id = kRememberId});
  r.Equal("status text", std::string("Ready"), status.Text());
  r.Equal("main window caption", std::string(kTargetCaption), t.main.Text());
  r.Equal("class name as registered", std::string(kTargetClass), t.main.ClassName());

  // Each click is posted and then waited for: the click runs in the target's own loop.
  r.Check("click posted", greet.Click());
  r.WaitEqual("first click counted", [&] { return status.Text(); }, std::string("Clicked 1"), t.main);
  greet.Click();
  greet.Click();
  r.WaitEqual("two more clicks counted", [&] { return status.Text(); }, std::string("Clicked 3"), t.main);

  // An auto three-state box cycles unchecked, checked, indeterminate.
  r.Equal("check box starts unchecked", CheckState::Unchecked, remember.Check());
  const CheckState cycle[] = {CheckState::Checked, CheckState::Indeterminate, CheckState::Unchecked};
  for (CheckState expected : cycle) {
    remember.Click();
    r.WaitEqual("check box after a click: " + ToText(expected), [&] { return remember.Check(); }, expected, t.main);
  }
  r.Equal("a push button reads unchecked", CheckState::Unchecked, greet.Check());

  r.Check("a shown control is visible", greet.Visible());
  r.Check("a control created hidden is not", !FindChild(t.main, {.id = kHiddenId}).Visible());
  r.Check("an enabled control", greet.Enabled());
  r.Check("a disabled control", !FindChild(t.main, {.id = kDisabledId}).Enabled());

  const SIZE client = t.main.ClientSize();
  r.Equal("client size as created", std::to_string(kClientWidth) + "x" + std::to_string(kClientHeight),
          std::to_string(client.cx) + "x" + std::to_string(client.cy));
  const RECT frame = t.main.Rect();
  r.Check("the frame encloses the client area", frame.right - frame.left > client.cx &&
                                                   frame.bottom - frame.top > client.cy);
  const RECT button = greet.Rect();
  r.Equal("a control's rectangle is in screen coordinates", std::string("100x26"),
          std::to_string(button.right - button.left) + "x" + std::to_string(button.bottom - button.top));
  r.Check("the control lies inside its window", button.left >= frame.left && button.bottom <= frame.bottom);

  // Lists: items, selection, and a choice the program hears about.
  const Window list = FindChild(t.main, {.id = kFruitListId});
  const Window combo = FindChild(t.main, {.class_name = "ComboBox"});
  r.Equal("list items", std::vector<std::string>{"apple", "banana", "cherry"}, list.Items());
  r.Equal("combo items", std::vector<std::string>{"one", "two", "three"}, combo.Items());
  r.Equal("nothing chosen in the list", -1, list.Selection());
  r.Equal("the combo's first item chosen", 0, combo.Selection());
  r.Check("list item chosen", list.Select(1));
  r.WaitEqual("the program hears of the list choice", [&] { return status.Text(); }, std::string("List: banana"), t.main);
  r.Equal("the list's selection", 1, list.Selection());
  combo.Select(2);
  r.WaitEqual("the program hears of the combo choice", [&] { return status.Text(); }, std::string("Combo: three"), t.main);
  r.Check("a combo box item that is not there", !combo.Select(7) || combo.Selection() != 7);
  r.Equal("style: a three-state check box", LONG{BS_AUTO3STATE}, remember.Style() & BS_TYPEMASK);
  r.Equal("extended style: a sunken list", LONG{WS_EX_CLIENTEDGE}, list.ExStyle() & WS_EX_CLIENTEDGE);
  r.Equal("no extended style on the combo", LONG{0}, combo.ExStyle() & WS_EX_CLIENTEDGE);

  // Focus of another thread: a posted mouse click focuses the edit; SetText replaces its text.
  const Window edit = FindChild(t.main, {.id = kNameEditId});
  r.Check("mouse click posted", edit.ClickAt(5, 5));
  r.WaitEqual("the clicked edit has the focus", [&] { return t.main.Focus(); }, edit, t.main);
  r.Equal("the main window is its thread's active window", t.main, t.main.Active());
  r.Check("text replaced", edit.SetText("set by the driver"));
  r.Equal("the edit reads it back", std::string("set by the driver"), edit.Text());
  r.Equal("a sent message answers", LRESULT{17}, edit.Send(WM_GETTEXTLENGTH).value_or(-1));
  r.Check("a window that is gone answers nothing", !Window(nullptr).Send(WM_NULL) && !Window(nullptr).Click());
}

}  // namespace orvex::driver::selftest
