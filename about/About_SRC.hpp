// The About window: the installer's credits picture, revealed at every showing by a zoom
// transition that grows it out of its bottom-right corner over about one second.
#pragma once

#include <memory>

#include "ui/form.hpp"

class TPicShow;

class TAbout : public ui::Form {
 public:
  TAbout();
  ~TAbout() override;

  TPicShow& PicShow() const { return *pic_show_; }

 protected:
  void FormShow() override;

 private:
  std::unique_ptr<TPicShow> pic_show_;
};

// The one About window of the program, set when it is created.
extern TAbout* About;
