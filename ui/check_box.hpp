// A check box with three states. A click moves unchecked → checked (or grayed, where grayed is
// allowed), checked → unchecked and grayed → checked, then runs the click handler; setting the
// state from code runs no handler. The window answers BM_GETCHECK with BST_INDETERMINATE when
// grayed.
#pragma once

#include "ui/control.hpp"

namespace ui {

class CheckBox : public Control {
 public:
  explicit CheckBox(const ControlArgs& args);
  void OnClick(std::function<void()> handler) { SetHandler(std::move(handler)); }

  CheckState State() const { return state_; }
  void SetState(CheckState state);
  bool Checked() const { return state_ == CheckState::Checked; }
  void SetChecked(bool checked) { SetState(checked ? CheckState::Checked : CheckState::Unchecked); }
  void Click();

  bool IsTabStop() const override { return true; }
  bool Accelerate() override;

 protected:
  void OnCommand(WORD notification) override;

 private:
  CheckState state_ = CheckState::Unchecked;
  bool allow_grayed_ = false;
};

}  // namespace ui
