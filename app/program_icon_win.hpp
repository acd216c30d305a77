// The program's icon (resource MAINICON: 32 x 32 pixels, 16 colours).
#pragma once

#include <windows.h>

// Loaded once, kept for the life of the program.
HICON ProgramIcon();
// The icon drawn over `background` in a new 32 x 32 bitmap, for a picture control (which owns it).
HBITMAP ProgramIconBitmap(COLORREF background);
