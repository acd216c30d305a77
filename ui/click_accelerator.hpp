// What an accelerator key does to a control the user clicks (button, check box, radio button):
// focus it, then click it as the mouse would. Always answers that the key was used.
#pragma once

namespace ui {

template <class Clickable>
bool FocusAndClick(Clickable& control) {
  control.SetFocus();
  control.Click();
  return true;
}

}  // namespace ui
