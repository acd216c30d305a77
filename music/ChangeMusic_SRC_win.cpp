#include "music/ChangeMusic_SRC.hpp"

TChangeMusicForm* ChangeMusicForm = nullptr;

namespace {
// Centred over the preparation window's place (hidden by then).
constexpr ui::FormSpec kChangeMusicSpec{.name = "ChangeMusicForm", .caption = "Music Options", .clientWidth = 233,
                                        .clientHeight = 118, .left = 192, .top = 107,
                                        .position = ui::Position::MainFormCenter};
}  // namespace

TChangeMusicForm::TChangeMusicForm() : Form(kChangeMusicSpec) {}
