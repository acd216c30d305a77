#include "about/About_SRC.hpp"

TAbout* About = nullptr;

namespace {
const ui::FormSpec kAboutSpec{
    .name = "About", .caption = "About", .clientWidth = 400, .clientHeight = 300,
    .left = 402, .top = 196, .position = ui::Position::ScreenCenter};
}  // namespace

class TPicShow {};

TAbout::TAbout() : Form(kAboutSpec) { About = this; }
TAbout::~TAbout() = default;
void TAbout::FormShow() {}
