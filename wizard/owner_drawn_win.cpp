#include "wizard/owner_drawn_win.hpp"

#include "ui/control.hpp"

bool RouteDrawItem(UINT message, LPARAM lparam) {
  if (message != WM_DRAWITEM) return false;
  const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  auto* target = dynamic_cast<OwnerDrawn*>(ui::Control::FromHandle(draw->hwndItem));
  if (!target) return false;
  target->DrawItem(*draw);
  return true;
}
