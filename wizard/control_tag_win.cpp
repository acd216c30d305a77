#include "wizard/control_tag_win.hpp"

int Tag(const ui::Control& control) {
  return static_cast<int>(GetWindowLongPtrA(control.Handle(), GWLP_USERDATA));
}

void SetTag(ui::Control& control, int value) {
  SetWindowLongPtrA(control.Handle(), GWLP_USERDATA, static_cast<LONG_PTR>(value));
}
