// The off-screen bitmap a painted control draws into before one copy to the screen. Making and
// freeing a bitmap costs about as much as the paint itself under some window systems, and the
// installation run repaints small controls thousands of times, so one bitmap is kept for the
// user-interface thread and reused by every paint that fits it; a larger paint, or one inside another, gets a
// bitmap of its own as before.
#pragma once

#include <windows.h>

namespace ui {

class BackBuffer {
 public:
  // A memory DC of at least width × height compatible with `screen`, its state saved; valid
  // until the object goes.
  BackBuffer(HDC screen, int width, int height);
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  HDC dc() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP own_bitmap_ = nullptr;  // a bitmap of its own, freed at the end
  HGDIOBJ old_ = nullptr;
  int saved_ = 0;
  bool shared_ = false;
};

}  // namespace ui
