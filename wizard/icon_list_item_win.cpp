#include "wizard/icon_list_item_win.hpp"

#include "wizard/shell_icons_win.hpp"

void DrawIconListItem(const DRAWITEMSTRUCT& draw, HICON icon, int indent, const std::string& text, HFONT font) {
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int x = draw.rcItem.left + 2 + indent;
  const int y = draw.rcItem.top + (draw.rcItem.bottom - draw.rcItem.top - 16) / 2;
  shell_icons::DrawSmall(draw.hDC, icon, x, y);
  RECT text_box = draw.rcItem;
  text_box.left = x + 20;
  const HGDIOBJ old = SelectObject(draw.hDC, font);
  SetBkMode(draw.hDC, TRANSPARENT);
  SetTextColor(draw.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextA(draw.hDC, text.c_str(), -1, &text_box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(draw.hDC, old);
  if (draw.itemState & ODS_FOCUS) DrawFocusRect(draw.hDC, &draw.rcItem);
}
