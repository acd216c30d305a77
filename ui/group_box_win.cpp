#include "ui/group_box.hpp"

namespace ui {

GroupBox::GroupBox(const ControlArgs& args) : PaintedControl(args) {
  CreateOwnWindow("OrvexGroupBox", WS_CLIPCHILDREN, 0);
}

bool GroupBox::Accelerate() {
  for (Control* child : Children()) {
    if (child->IsTabStop() && child->CanFocus()) {
      child->SetFocus();
      return true;
    }
  }
  return false;
}

void GroupBox::Paint(HDC dc, const RECT& client) const {
  PaintBackground(dc, client, false);
  const Font font = EffectiveFont();
  const HGDIOBJ old = SelectObject(dc, FontHandle(font));
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  RECT frame = client;
  frame.top = tm.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  const std::string caption = StoredCaption();
  if (!caption.empty()) {
    RECT text{8, 0, client.right - 8, tm.tmHeight};
    DrawTextA(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
    RECT gap{text.left - 2, text.top, text.right + 2, text.bottom};
    FillRect(dc, &gap, BrushHandle(BackgroundColor().Resolve()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(Handle()) ? font.color.Resolve() : GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, caption.c_str(), -1, &text, DT_SINGLELINE);
  }
  SelectObject(dc, old);
}

}  // namespace ui
