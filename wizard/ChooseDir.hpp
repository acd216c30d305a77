// The directory chooser behind the wizard's Browse button: a free-text path, a folder list and a
// drive picker (fixed and network drives), and a button for the system's network-drive dialog.
// OK writes the path text, unchecked, to the wizard's destination; Cancel and the close box write
// nothing. Created once and never reset: each opening shows the path, folder and drive as the
// last one left them.
#pragma once

#include <memory>

#include "ui/edit.hpp"
#include "ui/form.hpp"
#include "wizard/drive_combo_win.hpp"
#include "wizard/folder_list_win.hpp"

class TBrowse : public ui::Form {
 public:
  TBrowse();
  ~TBrowse() override;

  void DirectoryListChange();
  void OKButtonClick();
  void CancelButtonClick();
  void NetworkButtonClick();
  void DriveListChange();

  ui::Edit& PathChosen = Get<ui::Edit>("PathChosen");
  TFolderList& DirectoryList() const { return *directory_list_; }
  TDriveCombo& DriveList() const { return *drive_list_; }

 protected:
  void FormCreate() override;

 private:
  // Built after the layout's rows (the window library has no row kind for them).
  std::unique_ptr<TFolderList> directory_list_;
  std::unique_ptr<TDriveCombo> drive_list_;
};

extern TBrowse* Browse;
