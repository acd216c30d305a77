// The directory chooser window (a shell for now: caption and size only).
#pragma once

#include "ui/form.hpp"

class TBrowse : public ui::Form {
 public:
  TBrowse();
};

extern TBrowse* Browse;
