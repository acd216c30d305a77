#include "wizard/side_picture_win.hpp"

#include <cstdint>

HBITMAP LoadSidePicture() {
  const HRSRC found = FindResourceA(nullptr, "WIZARD_SIDE_PICTURE", MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!found) return nullptr;
  const HGLOBAL loaded = LoadResource(nullptr, found);
  const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
  if (!bytes) return nullptr;
  return BitmapFromJpeg({bytes, SizeofResource(nullptr, found)});
}
