#include "about/About_SRC.hpp"

#include "about/credits_picture.hpp"
#include "about/jpeg_bitmap_win.hpp"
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

}  // namespace

TAbout::TAbout() : Form(kAboutSpec), pic_show_(std::make_unique<TPicShow>(PicShowArgs(this))) {
  About = this;
  // A picture that cannot be decoded leaves the window in its own colour; nothing to tell.
  pic_show_->SetPicture(BitmapFromJpeg(orvex::about::CreditsPicture()));
}

TAbout::~TAbout() {
  if (About == this) About = nullptr;
}

void TAbout::FormShow() { pic_show_->Execute(); }
