// Large outlined text over a background: each line drawn in the outline colour (black) at the
// four diagonal one-pixel offsets and then in the text colour (white) on top, transparent
// between the letters. Lines break at line-break characters only (CR LF, lone CR, LF), never
// wrapped; what does not fit is clipped at the control's edges. Font Arial bold, 27 pixels,
// unless the layout says otherwise.
#pragma once

#include "ui/control.hpp"

namespace ui {

class OutlinedLabel : public PaintedControl {
 public:
  explicit OutlinedLabel(const ControlArgs& args);
  void SetOutlineColor(Color color);

 protected:
  void Paint(HDC dc, const RECT& client) const override;

 private:
  Color outline_ = colors::Black;
};

}  // namespace ui
