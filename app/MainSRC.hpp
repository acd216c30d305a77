// The backdrop: a borderless window over the whole screen, a blue gradient from top to bottom and
// the game's name and publisher in large outlined letters. Hidden until the preparation window
// hands over; closing it closes the preparation window, which ends the program.
#pragma once

#include "ui/ui.hpp"

class TMain : public ui::Form {
 public:
  TMain();

 protected:
  void FormCreate() override;
  void FormClose(ui::CloseAction& action) override;

 private:
  ui::OutlinedLabel& InfoLabel = Get<ui::OutlinedLabel>("InfoLabel");
};

extern TMain* Main;
