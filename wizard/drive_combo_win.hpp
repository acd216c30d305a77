// The chooser's drive picker: a drop-down list of the fixed and network drives, each with its
// small system icon and volume label. Drive is the selected letter. Assigning a listed letter
// selects it and runs the change handler (also when it was selected already); an unlisted letter
// does nothing. UpdateDrives lists the drives anew and keeps the selection while that drive is
// still there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/control.hpp"

class TDriveCombo : public ui::Control {
 public:
  static constexpr int kItemHeight = 18;

  // Lists the drives and selects initial_drive when it is among them, without a change event.
  TDriveCombo(const ui::ControlArgs& args, char initial_drive);
  void OnChange(std::function<void()> handler) { SetHandler(std::move(handler)); }

  char Drive() const { return drive_; }
  void SetDrive(char letter);
  void UpdateDrives();

  bool IsTabStop() const override { return true; }
  // Its parent hands it WM_DRAWITEM (the window library routes it).
  bool DrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  void OnCommand(WORD notification) override;
  std::optional<ui::Color> DefaultColor() const override { return ui::colors::WindowBackground; }

 private:
  struct Item {
    char letter;
    std::string text;  // "C: [label]"
  };
  int IndexOf(char letter) const;

  char drive_ = 0;
  std::vector<Item> items_;
};
