// Owner-drawn list controls (the chooser's folder list and drive picker) paint their items
// themselves. The system sends WM_DRAWITEM to the control's parent, so the form that holds them
// hands the message on with RouteDrawItem.
#pragma once

#include <windows.h>

class OwnerDrawn {
 public:
  virtual ~OwnerDrawn() = default;
  virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;
};

// True when message was a WM_DRAWITEM for an owner-drawn control of this program, which has
// then drawn the item.
bool RouteDrawItem(UINT message, LPARAM lparam);
