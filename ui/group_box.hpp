// A titled frame that holds other controls.
#pragma once

#include "ui/control.hpp"

namespace ui {

class GroupBox : public PaintedControl {
 public:
  explicit GroupBox(const ControlArgs& args);
  bool IsContainer() const override { return true; }
  bool Accelerate() override;  // focuses its first control

 protected:
  void Paint(HDC dc, const RECT& client) const override;
};

}  // namespace ui
