// Pixel reads, window and screen captures, and BMP screenshots in the artefact folder.
#include "selftest.hpp"

namespace orvex::driver::selftest {
namespace {

std::string Hex(std::optional<COLORREF> c) {
  if (!c) return "no colour";
  char text[24];  // "RGB(255,255,255)" and its terminator
  wsprintfA(text, "RGB(%u,%u,%u)", GetRValue(*c), GetGValue(*c), GetBValue(*c));
  return text;
}

// Size of a file, or -1: checks that a screenshot is a whole 24-bit BMP.
long long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

long long BmpSize(int width, int height) { return 54 + static_cast<long long>((width * 3 + 3) & ~3) * height; }

}  // namespace

void CheckPictures(Report& r, Target& t) {
  const int cx = kSwatchLeft + kSwatchSize / 2, cy = kSwatchTop + kSwatchSize / 2;
  r.Equal("swatch pixel", Hex(kSwatchFirst), Hex(PixelAt(t.main, cx, cy)), t.main);
  r.Equal("pixel beside the swatch is the face colour", Hex(GetSysColor(COLOR_BTNFACE)),
          Hex(PixelAt(t.main, kSwatchLeft - 2, cy)), t.main);
  FindChild(t.main, {.id = kColourId}).Click();
  r.WaitEqual("the new colour shows after the click", [&] { return Hex(PixelAt(t.main, cx, cy)); },
              Hex(kSwatchSecond), t.main);

  const Image window = CaptureWindow(t.main);
  const RECT frame = t.main.Rect();
  POINT origin = {0, 0};
  ClientToScreen(t.main.hwnd(), &origin);
  r.Equal("window capture has the window's size",
          std::to_string(frame.right - frame.left) + "x" + std::to_string(frame.bottom - frame.top),
          std::to_string(window.width) + "x" + std::to_string(window.height), t.main);
  r.Equal("the capture shows the swatch", Hex(kSwatchSecond),
          Hex(window.At(origin.x - frame.left + cx, origin.y - frame.top + cy)), t.main);
  r.Equal("outside a capture there is no colour", Hex(CLR_INVALID), Hex(window.At(-1, 0)));

  const Image screen = CaptureScreen();
  r.Equal("screen capture has the screen's size",
          std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN)),
          std::to_string(screen.width) + "x" + std::to_string(screen.height));
  r.Equal("the screen shows the swatch where the window is", Hex(kSwatchSecond),
          Hex(screen.At(origin.x + cx, origin.y + cy)));

  const std::string window_shot = SaveScreenshot(t.main, "driver_selftest-window");
  r.Equal("window screenshot saved in the artefact folder", ArtifactPath("driver_selftest-window.bmp"), window_shot);
  r.Equal("window screenshot is a whole BMP", BmpSize(window.width, window.height), FileSize(window_shot));
  const std::string screen_shot = SaveScreenshot(Window(), "driver_selftest-screen");
  r.Equal("screen screenshot is a whole BMP", BmpSize(screen.width, screen.height), FileSize(screen_shot));
  r.Check("an empty picture is not saved", !SaveBmp(Image{}, ArtifactPath("empty.bmp")));
}

}  // namespace orvex::driver::selftest
