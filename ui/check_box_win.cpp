#include "ui/check_box.hpp"

#include "ui/click_accelerator.hpp"

namespace ui {

CheckBox::CheckBox(const ControlArgs& args) : Control(args), allow_grayed_(args.settings.allowGrayed) {
  // BS_3STATE, not BS_AUTO3STATE: the state moves in Click, so that the program's handler sees
  // the new state and may change it again.
  CreateSystemWindow("BUTTON", BS_3STATE, 0);
  SetState(args.settings.state);
}

void CheckBox::SetState(CheckState state) {
  state_ = state;
  const WPARAM check = state == CheckState::Checked ? BST_CHECKED
                       : state == CheckState::Grayed ? BST_INDETERMINATE
                                                     : BST_UNCHECKED;
  SendMessageA(Handle(), BM_SETCHECK, check, 0);
}

void CheckBox::Click() {
  switch (state_) {
    case CheckState::Unchecked: SetState(allow_grayed_ ? CheckState::Grayed : CheckState::Checked); break;
    case CheckState::Checked: SetState(CheckState::Unchecked); break;
    case CheckState::Grayed: SetState(CheckState::Checked); break;
  }
  FireHandler();
}

bool CheckBox::Accelerate() { return FocusAndClick(*this); }

void CheckBox::OnCommand(WORD notification) {
  if (notification == BN_CLICKED) Click();
}

}  // namespace ui
