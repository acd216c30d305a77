// The music options window (a shell for now: caption and size only).
#pragma once

#include "ui/form.hpp"

class TChangeMusicForm : public ui::Form {
 public:
  TChangeMusicForm();
};

extern TChangeMusicForm* ChangeMusicForm;
