// The system's small (16 x 16) icons for drives and folders, as the shell draws them
// (SHGetFileInfo). Each icon is fetched once and kept until the program ends.
#pragma once

#include <windows.h>

namespace shell_icons {

HICON ClosedFolder();
HICON OpenFolder();
// The icon of the drive whose root is root ("C:\").
HICON Drive(char letter);

// Draws icon (16 x 16) with its top left corner at x, y; nothing when icon is null.
void DrawSmall(HDC dc, HICON icon, int x, int y);

}  // namespace shell_icons
