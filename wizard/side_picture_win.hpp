// The wizard's side picture: the JPEG in the program's resource WIZARD_SIDE_PICTURE, decoded
// with libjpeg into a bitmap. A missing or damaged picture gives no bitmap (the wizard then
// shows its background there); it never stops the wizard.
#pragma once

#include <windows.h>

#include "about/jpeg_bitmap_win.hpp"  // BitmapFromJpeg, which the tests of damaged pictures use

// A new 24-bit bitmap of the picture, owned by the caller, or nullptr.
HBITMAP LoadSidePicture();
