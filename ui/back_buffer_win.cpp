#include "ui/back_buffer_win.hpp"

namespace ui {
namespace {

// Paints up to this many pixels use the shared bitmap: every control of the wizard's pages, not
// a full-screen backdrop, whose bitmap would stay allocated for nothing.
constexpr long long kSharedPixels = 640 * 480;

struct Shared {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  int width = 0;
  int height = 0;
  bool busy = false;
};

// Windows are painted on the one user-interface thread.
Shared& TheShared() {
  static Shared shared;
  return shared;
}

}  // namespace

BackBuffer::BackBuffer(HDC screen, int width, int height) {
  Shared& shared = TheShared();
  if (!shared.busy && static_cast<long long>(width) * height <= kSharedPixels) {
    if (!shared.dc) shared.dc = CreateCompatibleDC(screen);
    if (shared.dc && (width > shared.width || height > shared.height)) {
      const int w = width > shared.width ? width : shared.width;
      const int h = height > shared.height ? height : shared.height;
      if (const HBITMAP grown = CreateCompatibleBitmap(screen, w, h)) {
        SelectObject(shared.dc, grown);
        if (shared.bitmap) DeleteObject(shared.bitmap);
        shared.bitmap = grown;
        shared.width = w;
        shared.height = h;
      }
    }
    if (shared.dc && shared.width >= width && shared.height >= height) {
      shared.busy = shared_ = true;
      dc_ = shared.dc;
      saved_ = SaveDC(dc_);
      return;
    }
  }
  dc_ = CreateCompatibleDC(screen);
  own_bitmap_ = CreateCompatibleBitmap(screen, width, height);
  old_ = SelectObject(dc_, own_bitmap_);
}

BackBuffer::~BackBuffer() {
  if (shared_) {
    RestoreDC(dc_, saved_);
    TheShared().busy = false;
    return;
  }
  SelectObject(dc_, old_);
  DeleteObject(own_bitmap_);
  DeleteDC(dc_);
}

}  // namespace ui
