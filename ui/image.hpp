// A picture: shows a bitmap at its top left corner, centred, or stretched over the control; with
// auto-size the control takes the bitmap's size. Where the bitmap does not cover the control,
// what lies beneath shows through.
#pragma once

#include "ui/control.hpp"

namespace ui {

class Image : public PaintedControl {
 public:
  explicit Image(const ControlArgs& args);
  ~Image() override;
  // Takes ownership of the bitmap (nullptr shows nothing).
  void SetBitmap(HBITMAP bitmap);
  HBITMAP Bitmap() const { return bitmap_; }

 protected:
  void Paint(HDC dc, const RECT& client) const override;

 private:
  HBITMAP bitmap_ = nullptr;
  bool stretch_;
  bool center_;
  bool auto_size_;
};

}  // namespace ui
