// The wizard window as the installation run sees it: the Copying Files page's labels and bars,
// the hidden memo FilesText, the two options of Select Components, the destination and the
// cancel request (extract/install_run.hpp).
#pragma once

#include <string>

#include "extract/install_run.hpp"
#include "wizard/SettingsSRC.hpp"

class TSettings::RunView final : public InstallView {
 public:
  explicit RunView(TSettings& wizard) : w_(wizard) {}

  ui::Label& ArchiveLabel() override { return w_.CurrentArchiveLabel; }
  ui::Label& FileLabel() override { return w_.CurrentFileLabel; }
  ui::Gauge& FileBar() override { return w_.CurrentFileBar; }
  ui::Gauge& TotalBar() override { return w_.TotalProgressBar; }
  ui::StringList& UninstallListLines() override { return w_.FilesText.Lines(); }
  bool ShortcutsChosen() const override { return w_.ShortCut_Check.Checked(); }
  bool UninstallChosen() const override { return w_.UnInstall_Check.Checked(); }
  const std::string& InstallDir() const override { return w_.InstallDir; }
  bool CancelRequested() const override { return w_.CancelRequest() != 0; }
  void ReleaseMusic() override {
    w_.MUSIC_Stop();
    w_.Music.FreeBassLib();
  }

 private:
  TSettings& w_;
};
