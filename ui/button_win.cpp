#include "ui/button.hpp"

#include "ui/click_accelerator.hpp"
#include "ui/form.hpp"

namespace ui {

Button::Button(const ControlArgs& args) : Control(args) {
  CreateSystemWindow("BUTTON", args.settings.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 0);
  if (args.settings.isDefault) args.form->default_button_ = this;
  if (args.settings.isCancel) args.form->cancel_button_ = this;
}

void Button::Click() {
  if (CanFocus()) FireHandler();
}

bool Button::Accelerate() { return FocusAndClick(*this); }

void Button::OnCommand(WORD notification) {
  if (notification == BN_CLICKED) FireHandler();
}

}  // namespace ui
