#include "ui/radio_button.hpp"

#include "ui/click_accelerator.hpp"

namespace ui {

RadioButton::RadioButton(const ControlArgs& args) : Control(args) {
  CreateSystemWindow("BUTTON", BS_RADIOBUTTON, 0);
  if (args.settings.state == CheckState::Checked) SetChecked(true);
}

std::vector<RadioButton*> RadioButton::Group() const {
  std::vector<RadioButton*> group;
  for (Control* sibling : Parent()->Children()) {
    if (auto* radio = dynamic_cast<RadioButton*>(sibling)) group.push_back(radio);
  }
  return group;
}

void RadioButton::SetChecked(bool checked) {
  if (checked) {
    for (RadioButton* other : Group()) {
      if (other != this && other->checked_) other->SetChecked(false);
    }
  }
  checked_ = checked;
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  for (RadioButton* member : Group()) member->UpdateTabStopStyle();
}

void RadioButton::Click() {
  if (checked_) return;
  SetChecked(true);
  FireHandler();
}

bool RadioButton::IsTabStop() const {
  // The group is one tab stop: its selected button, or its first when none is selected.
  if (checked_) return true;
  const auto group = Group();
  for (RadioButton* radio : group) {
    if (radio->checked_) return false;
  }
  return !group.empty() && group.front() == this;
}

bool RadioButton::Accelerate() { return FocusAndClick(*this); }

void RadioButton::OnCommand(WORD notification) {
  if (notification == BN_CLICKED) Click();
}

}  // namespace ui
