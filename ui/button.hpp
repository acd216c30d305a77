// A push button. "&" in the caption marks its accelerator, "&&" is one ampersand. The default
// button answers Enter, the cancel button Escape (ui/form_keys_win.cpp).
#pragma once

#include "ui/control.hpp"

namespace ui {

class Button : public Control {
 public:
  explicit Button(const ControlArgs& args);
  void OnClick(std::function<void()> handler) { SetHandler(std::move(handler)); }
  // Runs the click handler, as a mouse click does, when the button is shown and enabled.
  void Click();
  bool IsDefault() const { return InitialSettings().isDefault; }
  bool IsCancel() const { return InitialSettings().isCancel; }

  bool IsTabStop() const override { return true; }
  bool Accelerate() override;

 protected:
  void OnCommand(WORD notification) override;
};

}  // namespace ui
