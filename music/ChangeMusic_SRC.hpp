// The music options window: the user picks one of the three tunes or silence while the wizard
// runs. Shown modally by the wizard's Change Music button; closing it hides it, so the choice
// stays selected for the next showing. Each choice stops the wizard's music and, for a tune,
// starts that tune from its beginning (through `SettingsMusic`, music/wizard_music.hpp).
#pragma once

#include <string_view>

#include "ui/form.hpp"
#include "ui/radio_button.hpp"

class TChangeMusicForm : public ui::Form {
 public:
  TChangeMusicForm();

  // ---- Event handlers, as the layout names them: each runs when its button becomes the
  // selected one (a click on the selected button runs nothing) ----------------------------------
  void SelectTune1Click();
  void SelectTune2Click();
  void SelectTune3Click();
  void NoMusicClick();

  // ---- Components ---------------------------------------------------------------------------
  ui::RadioButton& SelectTune1 = Get<ui::RadioButton>("SelectTune1");
  ui::RadioButton& SelectTune2 = Get<ui::RadioButton>("SelectTune2");
  ui::RadioButton& SelectTune3 = Get<ui::RadioButton>("SelectTune3");
  ui::RadioButton& NoMusic = Get<ui::RadioButton>("NoMusic");

 protected:
  // The tune captions name the tunes' authors from the release description.
  void FormCreate() override;

 private:
  static void ChangeTune(std::string_view tune);
};

extern TChangeMusicForm* ChangeMusicForm;
