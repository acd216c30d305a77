// The chooser's folder list: the chain of folders from the drive's root down to the current
// folder, then the current folder's subfolders, each with the system's small folder icon (the
// root with its drive's icon). A double click or Enter on a folder opens it.
//
// Directory is the current folder. Assigning it shows that folder, makes it the process's
// current directory and, when it differs from before, runs the change handler. Assigning a
// Drive other than the current folder's moves the list to that drive's current folder (the
// process's current directory on that drive); the same drive does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/control.hpp"

class TFolderList : public ui::Control {
 public:
  static constexpr int kItemHeight = 17;

  explicit TFolderList(const ui::ControlArgs& args);
  void OnChange(std::function<void()> handler) { SetHandler(std::move(handler)); }

  const std::string& Directory() const { return directory_; }
  // False (and nothing changes) when the folder cannot be entered.
  bool SetDirectory(const std::string& path);
  char Drive() const;
  void SetDrive(char letter);

  bool IsTabStop() const override { return true; }
  bool WantsReturn() const override { return true; }
  // Its parent hands it WM_DRAWITEM (the window library routes it).
  bool DrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  void OnCommand(WORD notification) override;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  std::optional<ui::Color> DefaultColor() const override { return ui::colors::WindowBackground; }

 private:
  enum class Icon { Drive, OpenFolder, ClosedFolder };
  struct Item {
    std::string path;  // the folder the item opens
    std::string text;  // what the list shows: the folder's name, or the root
    int level;         // indentation steps
    Icon icon;
  };
  void Fill();
  void OpenSelected();

  std::string directory_;
  std::vector<Item> items_;
};
