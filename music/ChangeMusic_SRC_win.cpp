#include "music/ChangeMusic_SRC.hpp"

#include <string>

#include "music/wizard_music.hpp"
#include "session/release_info.hpp"

TChangeMusicForm* ChangeMusicForm = nullptr;

namespace {

using ui::Kind;
using ui::Set;

// Centred over the main window (the preparation window: hidden by then, it keeps its place).
constexpr ui::FormSpec kChangeMusicSpec{.name = "ChangeMusicForm", .caption = "Music Options", .clientWidth = 233,
                                        .clientHeight = 118, .left = 192, .top = 107,
                                        .position = ui::Position::MainFormCenter};

// The radio buttons lie over the group box's frame but are the form's children, so the four of
// them are one group of choices; the group box is only a titled frame.
constexpr ui::Row<TChangeMusicForm> kChangeMusicLayout[] = {
// name            kind               parent  left, top, width, height  caption                   settings                      handler
  {"RadioGroup1",  Kind::GroupBox,    "",     {5, 5, 223, 109},         "Change Music",           Set().TabOrder(0)},
  {"SelectTune1",  Kind::RadioButton, "",     {16, 23, 166, 17},        "Tune 1 by Author_Name",  Set().TabOrder(1).Checked(),  &TChangeMusicForm::SelectTune1Click},
  {"SelectTune2",  Kind::RadioButton, "",     {16, 44, 164, 17},        "Tune 2 by Author_Name",  Set().TabOrder(2),            &TChangeMusicForm::SelectTune2Click},
  {"SelectTune3",  Kind::RadioButton, "",     {16, 65, 164, 17},        "Tune 3 by Author_Name",  Set().TabOrder(3),            &TChangeMusicForm::SelectTune3Click},
  {"NoMusic",      Kind::RadioButton, "",     {16, 85, 113, 17},        "No Music",               Set().TabOrder(4),            &TChangeMusicForm::NoMusicClick},
};

}  // namespace

TChangeMusicForm::TChangeMusicForm() : Form(kChangeMusicSpec, kChangeMusicLayout) {}

// A missing author reads "ERROR" and an empty one gives the prefix alone, as the release
// description gives them.
void TChangeMusicForm::FormCreate() {
  SelectTune1.SetCaption("Tune 1 by " + ReleaseInfo.ModAuth1);
  SelectTune2.SetCaption("Tune 2 by " + ReleaseInfo.ModAuth2);
  SelectTune3.SetCaption("Tune 3 by " + ReleaseInfo.ModAuth3);
}

// Stop first, so that the new tune is loaded afresh and starts from its beginning.
void TChangeMusicForm::ChangeTune(std::string_view tune) {
  if (!SettingsMusic) return;
  SettingsMusic->MUSIC_Stop();
  SettingsMusic->MUSIC_Play(tune);
}

void TChangeMusicForm::SelectTune1Click() { ChangeTune("Setup_1.mod"); }
void TChangeMusicForm::SelectTune2Click() { ChangeTune("Setup_2.mod"); }
void TChangeMusicForm::SelectTune3Click() { ChangeTune("Setup_3.mod"); }

void TChangeMusicForm::NoMusicClick() {
  if (SettingsMusic) SettingsMusic->MUSIC_Stop();
}
