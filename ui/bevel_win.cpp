#include "ui/bevel.hpp"

namespace ui {
namespace {

void Line(HDC dc, COLORREF color, int x1, int y1, int x2, int y2) {
  const HPEN pen = CreatePen(PS_SOLID, 1, color);
  const HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Top and left edges in `first`, bottom and right in `second`.
void BoxLines(HDC dc, RECT r, COLORREF first, COLORREF second) {
  Line(dc, first, r.left, r.bottom, r.left, r.top);
  Line(dc, first, r.left, r.top, r.right, r.top);
  Line(dc, second, r.right, r.top, r.right, r.bottom);
  Line(dc, second, r.right, r.bottom, r.left - 1, r.bottom);
}

}  // namespace

Bevel::Bevel(const ControlArgs& args)
    : PaintedControl(args), shape_(args.settings.shape), style_(args.settings.bevelStyle) {
  CreateOwnWindow("OrvexBevel", 0, 0);
}

void Bevel::Paint(HDC dc, const RECT& client) const {
  PaintBackground(dc, client, true);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF first = style_ == BevelStyle::Lowered ? shadow : highlight;
  const COLORREF second = style_ == BevelStyle::Lowered ? highlight : shadow;
  const int w = client.right;
  const int h = client.bottom;
  switch (shape_) {
    case BevelShape::Box: BoxLines(dc, {0, 0, w - 1, h - 1}, first, second); break;
    case BevelShape::Frame:
      BoxLines(dc, {0, 0, w - 2, h - 2}, first, first);
      BoxLines(dc, {1, 1, w - 1, h - 1}, second, second);
      break;
    case BevelShape::TopLine:
      Line(dc, first, 0, 0, w, 0);
      Line(dc, second, 0, 1, w, 1);
      break;
    case BevelShape::BottomLine:
      Line(dc, first, 0, h - 2, w, h - 2);
      Line(dc, second, 0, h - 1, w, h - 1);
      break;
    case BevelShape::LeftLine:
      Line(dc, first, 0, 0, 0, h);
      Line(dc, second, 1, 0, 1, h);
      break;
    case BevelShape::RightLine:
      Line(dc, first, w - 2, 0, w - 2, h);
      Line(dc, second, w - 1, 0, w - 1, h);
      break;
    case BevelShape::Spacer: break;
  }
}

}  // namespace ui
