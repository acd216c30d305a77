#include "wizard/ChooseDir.hpp"

TBrowse* Browse = nullptr;

namespace {
constexpr ui::FormSpec kBrowseSpec{.name = "Browse", .caption = "Choose Directory", .clientWidth = 256, .clientHeight = 270};
}  // namespace

TBrowse::TBrowse() : Form(kBrowseSpec) {}
