// Screenshots and pixel reads: what the screen shows, copied from the desktop's device context
// after the window has been made to paint.
#include "driver.hpp"
#include "text_win.hpp"

#include <cstdio>

namespace orvex::driver {
namespace {

Image CaptureScreenRect(const RECT& r) {
  Image image;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return image;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY | CAPTUREBLT)) {
      GdiFlush();
      const auto* pixels = static_cast<const std::uint32_t*>(bits);
      image.width = width;
      image.height = height;
      image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
      for (std::uint32_t& p : image.pixels) p &= 0x00FFFFFF;
    }
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return image;
}

bool MakeDirectories(const std::wstring& path) {
  if (path.empty()) return true;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const size_t slash = path.find_last_of(L"\\/");
  if (slash != std::wstring::npos && slash > 0 && path[slash - 1] != L':') {
    if (!MakeDirectories(path.substr(0, slash))) return false;
  }
  return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Keeps letters, digits, "-" and "_" of a check name, so that it is a safe file name.
std::string FileNamePart(std::string_view name) {
  std::string out;
  for (char c : name) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    out += keep ? c : '_';
  }
  return out.substr(0, 80);
}

}  // namespace

COLORREF Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
  const std::uint32_t p = pixels[static_cast<size_t>(y) * width + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void Repaint(Window window) {
  if (!window.Exists()) return;
  // RDW_UPDATENOW sends WM_PAINT to the other thread and would wait on a busy program forever:
  // only ask for it when the program answers messages.
  const bool answers = window.Send(WM_NULL, 0, 0, Duration{1000}).has_value();
  UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
  if (answers) flags |= RDW_UPDATENOW;
  RedrawWindow(window.hwnd(), nullptr, nullptr, flags);
  // After painting, a round trip through the program's message loop lets it hand the painted
  // window to the display before the driver copies it.
  window.Send(WM_NULL, 0, 0, Duration{1000});
}

Image CaptureWindow(Window window) {
  if (!window.Exists()) return {};
  Repaint(window);
  return CaptureScreenRect(window.Rect());
}

Image CaptureClient(Window window) {
  if (!window.Exists()) return {};
  Repaint(window);
  RECT client = {};
  POINT origin = {0, 0};
  if (!GetClientRect(window.hwnd(), &client) || !ClientToScreen(window.hwnd(), &origin)) return {};
  return CaptureScreenRect(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
}

Image CaptureAsShown(const RECT& screen_area) { return CaptureScreenRect(screen_area); }

Image CaptureScreen() {
  const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return CaptureScreenRect(screen);
}

std::optional<COLORREF> PixelAt(Window window, int x, int y) {
  if (!window.Exists()) return std::nullopt;
  Repaint(window);
  POINT at = {x, y};
  if (!ClientToScreen(window.hwnd(), &at)) return std::nullopt;
  const Image one = CaptureScreenRect(RECT{at.x, at.y, at.x + 1, at.y + 1});
  if (one.empty()) return std::nullopt;
  return one.At(0, 0);
}

// A 24-bit bottom-up BMP: the variant every viewer and converter reads.
bool SaveBmp(const Image& image, const std::string& path) {
  if (image.empty()) return false;
  const int row_bytes = (image.width * 3 + 3) & ~3;
  const DWORD data_size = static_cast<DWORD>(row_bytes) * image.height;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER header = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + data_size;
  header.biSize = sizeof header;
  header.biWidth = image.width;
  header.biHeight = image.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = data_size;

  FILE* out = _wfopen(Widen(path).c_str(), L"wb");
  if (!out) return false;
  bool ok = fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&header, sizeof header, 1, out) == 1;
  std::string row(static_cast<size_t>(row_bytes), '\0');
  for (int y = image.height - 1; ok && y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
      row[x * 3 + 0] = static_cast<char>(p & 0xFF);
      row[x * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<char>((p >> 16) & 0xFF);
    }
    ok = fwrite(row.data(), row.size(), 1, out) == 1;
  }
  return fclose(out) == 0 && ok;
}

std::string ArtifactsDir() {
  wchar_t value[MAX_PATH * 2] = {};
  const DWORD n = GetEnvironmentVariableW(L"ORVEX_E2E_ARTIFACTS", value, MAX_PATH * 2);
  if (n == 0 || n >= MAX_PATH * 2) return ".";
  const std::string dir = WindowsPath(Narrow(value));
  MakeDirectories(Widen(dir));
  return dir;
}

std::string ArtifactPath(std::string_view file_name) {
  std::string dir = ArtifactsDir();
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir + std::string(file_name);
}

std::string SaveScreenshot(Window window, std::string_view name) {
  const Image image = window ? CaptureWindow(window) : CaptureScreen();
  const std::string path = ArtifactPath(FileNamePart(name) + ".bmp");
  return SaveBmp(image, path) ? path : std::string();
}

}  // namespace orvex::driver
