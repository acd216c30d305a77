#include "ui/image.hpp"

namespace ui {

Image::Image(const ControlArgs& args)
    : PaintedControl(args),
      stretch_(args.settings.stretch),
      center_(args.settings.center),
      auto_size_(args.settings.autoSize == 1) {
  CreateOwnWindow("OrvexImage", 0, 0);
}

Image::~Image() {
  if (bitmap_) DeleteObject(bitmap_);
}

void Image::SetBitmap(HBITMAP bitmap) {
  if (bitmap_ && bitmap_ != bitmap) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  BITMAP info{};
  if (bitmap_ && auto_size_ && GetObjectA(bitmap_, sizeof info, &info)) {
    const Bounds b = GetBounds();
    SetBounds({b.left, b.top, info.bmWidth, info.bmHeight});
  }
  Invalidate();
}

void Image::Paint(HDC dc, const RECT& client) const {
  PaintBackground(dc, client, true);
  BITMAP info{};
  if (!bitmap_ || !GetObjectA(bitmap_, sizeof info, &info)) return;
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, bitmap_);
  if (stretch_) {
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  } else {
    const int x = center_ ? (client.right - info.bmWidth) / 2 : 0;
    const int y = center_ ? (client.bottom - info.bmHeight) / 2 : 0;
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  }
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace ui
