#include "about/About_SRC.hpp"

#include <algorithm>
#include <cstring>

#include "about/credits_picture.hpp"
#include "about/jpeg_picture.hpp"
#include "about/pic_show_win.hpp"

TAbout* About = nullptr;

namespace {

const ui::FormSpec kAboutSpec{
    .name = "About", .caption = "About", .clientWidth = 400, .clientHeight = 300,
    .left = 402, .top = 196, .position = ui::Position::ScreenCenter};

ui::ControlArgs PicShowArgs(TAbout* form) {
  ui::ControlArgs args;
  args.form = form;
  args.parent = form;
  args.name = "PicShow";
  args.bounds = {0, 0, 400, 300};
  args.settings = ui::Set().Colour(ui::colors::ButtonFace);
  return args;
}

// A top-down 24-bit bitmap of the decoded picture, or nullptr for a damaged one.
HBITMAP CreatePictureBitmap(const orvex::about::DecodedPicture& picture) {
  if (!picture.ok) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  // Rows of a DIB are padded to four bytes.
  const std::size_t row = static_cast<std::size_t>(picture.width) * 3;
  const std::size_t stride = (row + 3) & ~std::size_t{3};
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(bits) + y * stride, picture.bgr.data() + y * row, row);
  return bitmap;
}

}  // namespace

TAbout::TAbout() : Form(kAboutSpec), pic_show_(std::make_unique<TPicShow>(PicShowArgs(this))) {
  About = this;
  // A picture that cannot be decoded leaves the window in its own colour; nothing to tell.
  pic_show_->SetPicture(CreatePictureBitmap(orvex::about::DecodeJpeg(orvex::about::CreditsPicture())));
}

TAbout::~TAbout() {
  if (About == this) About = nullptr;
}

void TAbout::FormShow() { pic_show_->Execute(); }
