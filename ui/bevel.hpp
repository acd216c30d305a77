// A bevel: a sunken or raised box, frame or single line (a rule above a row of buttons) in the
// button shadow and highlight colours; the rest of it shows what lies beneath.
#pragma once

#include "ui/control.hpp"

namespace ui {

class Bevel : public PaintedControl {
 public:
  explicit Bevel(const ControlArgs& args);

 protected:
  void Paint(HDC dc, const RECT& client) const override;

 private:
  BevelShape shape_;
  BevelStyle style_;
};

}  // namespace ui
