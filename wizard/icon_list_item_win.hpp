// One item of an owner-drawn list box or drop-down list as the directory chooser's controls draw
// it: the selection's colours, a small shell icon `indent` pixels in, the text after it (cut with
// an ellipsis) and the focus rectangle.
#pragma once

#include <windows.h>

#include <string>

void DrawIconListItem(const DRAWITEMSTRUCT& draw, HICON icon, int indent, const std::string& text, HFONT font);
