#include "wizard/SettingsSRC.hpp"

#include "app/MainSRC.hpp"

TSettings* Settings = nullptr;

namespace {
constexpr ui::FormSpec kSettingsSpec{.name = "Settings", .caption = "Welcome", .clientWidth = 473, .clientHeight = 333};
}  // namespace

TSettings::TSettings() : Form(kSettingsSpec) {}

void TSettings::FormClose(ui::CloseAction&) { Main->Close(); }
