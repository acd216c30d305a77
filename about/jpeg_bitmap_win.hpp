// A JPEG picture as a Windows bitmap: decoded with libjpeg (jpeg_picture.hpp) into a new
// top-down 24-bit DIB section. Used by the About window and the wizard's side picture.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

// The bitmap, owned by the caller, or nullptr for a damaged or empty picture.
HBITMAP BitmapFromJpeg(std::span<const std::uint8_t> jpeg);
