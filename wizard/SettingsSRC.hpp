// The install wizard window (a shell for now: the window with its caption and size; its pages,
// texts and buttons come with the wizard itself). Closing it by its close box runs the close
// chain: the backdrop closes, which closes the preparation window and ends the program.
#pragma once

#include "ui/form.hpp"

class TSettings : public ui::Form {
 public:
  TSettings();

 protected:
  void FormClose(ui::CloseAction& action) override;
};

extern TSettings* Settings;
