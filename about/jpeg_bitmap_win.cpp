#include "about/jpeg_bitmap_win.hpp"

#include <cstring>

#include "about/jpeg_picture.hpp"

HBITMAP BitmapFromJpeg(std::span<const std::uint8_t> jpeg) {
  const orvex::about::DecodedPicture picture = orvex::about::DecodeJpeg(jpeg);
  if (!picture.ok) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down, as the decoder writes the rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  // DIB rows are padded to four bytes; the decoder's are not.
  const std::size_t row = static_cast<std::size_t>(picture.width) * 3;
  const std::size_t stride = (row + 3) & ~std::size_t{3};
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(bits) + y * stride, picture.bgr.data() + y * row, row);
  return bitmap;
}
