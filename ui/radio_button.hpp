// A radio button. The radio buttons with the same parent are one group: selecting one clears
// the others. A click on an unselected button selects it and runs its click handler; a click on
// the selected one does nothing. Arrow keys move the selection within the group.
#pragma once

#include "ui/control.hpp"

namespace ui {

class RadioButton : public Control {
 public:
  explicit RadioButton(const ControlArgs& args);
  void OnClick(std::function<void()> handler) { SetHandler(std::move(handler)); }

  bool Checked() const { return checked_; }
  // Selects (clearing the group's others) or clears, without running the handler.
  void SetChecked(bool checked);
  // Selects it as a click does.
  void Click();
  std::vector<RadioButton*> Group() const;

  bool IsTabStop() const override;
  // Every button of the group has its place, though only one of them is a tab stop at a time.
  bool HasTabPlace() const override { return true; }
  bool Accelerate() override;

 protected:
  void OnCommand(WORD notification) override;

 private:
  bool checked_ = false;
};

}  // namespace ui
