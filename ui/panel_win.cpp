#include "ui/panel.hpp"

namespace ui {

Panel::Panel(const ControlArgs& args) : PaintedControl(args), bevel_(args.settings.bevel) {
  CreateOwnWindow("OrvexPanel", WS_CLIPCHILDREN, 0);
}

void Panel::Paint(HDC dc, const RECT& client) const {
  PaintBackground(dc, client, false);
  RECT edge = client;
  if (bevel_ == PanelBevel::Raised) DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
  if (bevel_ == PanelBevel::Lowered) DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  const std::string caption = StoredCaption();
  if (caption.empty()) return;
  const Font font = EffectiveFont();
  const HGDIOBJ old = SelectObject(dc, FontHandle(font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, font.color.Resolve());
  RECT text = client;
  DrawTextA(dc, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
}

}  // namespace ui
