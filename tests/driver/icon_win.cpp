// Which system icon a static control shows.
//
// On Windows the system icons are shared: LoadIcon(NULL, IDI_ERROR) gives every process the same
// handle, so comparing handles is enough. Under Wine each process loads its own copy, and the
// handle a message box's static holds never equals the driver's. There the driver compares
// pictures instead: it draws each system icon itself and looks for it in a screenshot of the
// control, counting only the icon's opaque pixels so that the background does not matter.
#include "driver.hpp"

#include <algorithm>

namespace orvex::driver {
namespace {

struct SystemIcon {
  IconKind kind;
  LPCSTR id;  // IDI_* (the narrow forms, as this file is built)
};
const SystemIcon kSystemIcons[] = {
    {IconKind::Error, IDI_ERROR},
    {IconKind::Warning, IDI_WARNING},
    {IconKind::Information, IDI_INFORMATION},
    {IconKind::Question, IDI_QUESTION},
};

// The icon drawn on black and on white: a pixel that reads the same on both is opaque.
struct DrawnIcon {
  int size = 0;
  std::vector<std::uint32_t> on_black, on_white;
};

std::vector<std::uint32_t> Draw(HICON icon, int size, COLORREF background) {
  std::vector<std::uint32_t> out;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all = {0, 0, size, size};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    out.assign(p, p + size * size);
    for (std::uint32_t& px : out) px &= 0x00FFFFFF;
    SelectObject(dc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return out;
}

DrawnIcon DrawBoth(HICON icon, int size) {
  return DrawnIcon{size, Draw(icon, size, RGB(0, 0, 0)), Draw(icon, size, RGB(255, 255, 255))};
}

bool Close(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 8 || d < -8) return false;
  }
  return true;
}

// The share of the icon's opaque pixels that the picture shows differently at (left, top);
// 1 when the icon does not fit there.
double Mismatch(const DrawnIcon& icon, const Image& shown, int left, int top) {
  if (icon.on_black.empty() || left < 0 || top < 0 || left + icon.size > shown.width ||
      top + icon.size > shown.height) {
    return 1.0;
  }
  int opaque = 0, differing = 0;
  for (int y = 0; y < icon.size; ++y) {
    for (int x = 0; x < icon.size; ++x) {
      const size_t i = static_cast<size_t>(y) * icon.size + x;
      if (icon.on_black[i] != icon.on_white[i]) continue;
      ++opaque;
      const std::uint32_t seen = shown.pixels[static_cast<size_t>(top + y) * shown.width + left + x];
      if (!Close(seen, icon.on_black[i])) ++differing;
    }
  }
  return opaque < 64 ? 1.0 : static_cast<double>(differing) / opaque;
}

IconKind MatchPicture(const Image& shown) {
  const int size = GetSystemMetrics(SM_CXICON);
  IconKind best = IconKind::Other;
  double best_mismatch = 0.05;  // a few pixels may differ where the icon is blended
  for (const SystemIcon& candidate : kSystemIcons) {
    const DrawnIcon drawn = DrawBoth(LoadIconA(nullptr, candidate.id), size);
    // A static draws its icon at the top left, or centred with SS_CENTERIMAGE.
    const double mismatch = std::min(Mismatch(drawn, shown, 0, 0),
                                     Mismatch(drawn, shown, (shown.width - size) / 2, (shown.height - size) / 2));
    if (mismatch < best_mismatch) {
      best_mismatch = mismatch;
      best = candidate.kind;
    }
  }
  return best;
}

}  // namespace

IconKind Window::Icon() const {
  if (!Exists()) return IconKind::None;
  auto icon = Send(STM_GETICON);
  if (!icon || !*icon) icon = Send(STM_GETIMAGE, IMAGE_ICON);
  if (!icon || !*icon) return IconKind::None;
  const HICON shown = reinterpret_cast<HICON>(*icon);
  for (const SystemIcon& candidate : kSystemIcons) {
    if (shown == LoadIconA(nullptr, candidate.id)) return candidate.kind;
  }
  if (!Visible()) return IconKind::Other;
  // A window found the moment it appears may not have been painted yet (seen on a loaded
  // machine): look again until a system icon shows, for a short while.
  IconKind kind = IconKind::Other;
  WaitUntil([&] { return (kind = MatchPicture(CaptureWindow(*this))) != IconKind::Other; }, Duration{2000});
  return kind;
}

}  // namespace orvex::driver
