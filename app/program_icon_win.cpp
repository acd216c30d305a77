#include "app/program_icon_win.hpp"

namespace {
constexpr int kIconSize = 32;
}

HICON ProgramIcon() {
  static const HICON icon = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR));
  return icon;
}

HBITMAP ProgramIconBitmap(COLORREF background) {
  const HDC screen = GetDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, kIconSize, kIconSize);
  const HDC dc = CreateCompatibleDC(screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, kIconSize, kIconSize};
  const HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  if (const HICON icon = ProgramIcon()) DrawIconEx(dc, 0, 0, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}
