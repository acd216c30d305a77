// A panel: a coloured area with an optional raised or lowered bevel that holds other controls;
// a caption, if any, is centred.
#pragma once

#include "ui/control.hpp"

namespace ui {

class Panel : public PaintedControl {
 public:
  explicit Panel(const ControlArgs& args);
  bool IsContainer() const override { return true; }

 protected:
  void Paint(HDC dc, const RECT& client) const override;

 private:
  PanelBevel bevel_;
};

}  // namespace ui
