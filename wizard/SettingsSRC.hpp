// The install wizard: four pages (Welcome, Select Components, Start Copying Files, Copying Files)
// stacked as panels, walked with Next and Back; the settings summary; the component check boxes;
// the destination with its disk-space figures and the directory chooser behind Browse; Read .NFO,
// Change Music and About; and how the wizard ends: Cancel raises the cancel request and every
// close request asks the exit confirmation first. Once confirmed, the close handler stops the
// music and closes the backdrop, which ends the program.
//
// Next from Start Copying Files shows Copying Files and runs the installation inside the click
// (extract/install_run.hpp), lending it this window as its InstallView (wizard/installation_win.cpp).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "music/wizard_music.hpp"
#include "session/release_info.hpp"
#include "ui/ui.hpp"
#include "wizard/disk_info_win.hpp"

class TSettings : public ui::Form {
 public:
  TSettings();
  ~TSettings() override;

  // ---- State --------------------------------------------------------------------------------
  std::uint8_t ExitConfirmed = 0;  // the exit confirmation's answer: 1 = exit
  int PageIndex = 0;               // 0 Welcome, 1 Select Components, 2 Start Copying Files, 3 Copying Files
  std::string ArchivePath;         // the release archive found for the installation
  std::string ArchiveStem;
  int IsAce = 0;
  std::string InstallDir;          // the destination, taken on leaving Select Components
  // The music library (BassLib) and its entry points, loaded while the wizard is shown; the
  // music options window plays and stops through it too (SettingsMusic).
  WizardMusic Music{ReleaseInfo.WorkDir};
  HMODULE BassLib() const { return Music.BassLib(); }

  // ---- Operations ---------------------------------------------------------------------------
  // Starts the tune `name` (a file of the workspace), looping; stops and releases it. Neither
  // does anything while no music library is loaded.
  void MUSIC_Play(std::string_view name) { Music.MUSIC_Play(name); }
  void MUSIC_Stop() { Music.MUSIC_Stop(); }
  // The installation run (extract/): find the archive, stepping back to Start Copying Files
  // when there is none; count its volumes, clear the cancel request and extract.
  void GetSettings();
  void CountFiles();
  void ExtractRelease();

  // The cancel request, kept in the Cancel button's Tag: 0 none, 1 requested.
  int CancelRequest() const;
  void SetCancelRequest(int value);

  // ---- Event handlers, as the layout names them ----------------------------------------------
  void CancelButtonClick();
  void NextButtonClick();
  void BackButtonClick();
  void BrowseButtonClick();
  void Install_Game_CheckClick();
  void NFOButtonClick();
  void AboutButtonClick();
  void ChangeMusicButtonClick();

  // ---- Components ---------------------------------------------------------------------------
  ui::Image& Image1 = Get<ui::Image>("Image1");
  ui::Button& NextButton = Get<ui::Button>("NextButton");
  ui::Button& CancelButton = Get<ui::Button>("CancelButton");
  ui::Button& BackButton = Get<ui::Button>("BackButton");
  ui::Button& NFOButton = Get<ui::Button>("NFOButton");
  ui::Button& ChangeMusicButton = Get<ui::Button>("ChangeMusicButton");
  ui::Memo& FilesText = Get<ui::Memo>("FilesText");  // the uninstall list
  TDiskInfo DeviceDetails;
  ui::Panel& Setup_1 = Get<ui::Panel>("Setup_1");
  ui::Label& WelcomeLabel = Get<ui::Label>("WelcomeLabel");
  ui::Panel& Setup_2 = Get<ui::Panel>("Setup_2");
  ui::CheckBox& Install_Game_Check = Get<ui::CheckBox>("Install_Game_Check");
  ui::Label& GameFileSize = Get<ui::Label>("GameFileSize");
  ui::Label& Install_Game_Label = Get<ui::Label>("Install_Game_Label");
  ui::CheckBox& ShortCut_Check = Get<ui::CheckBox>("ShortCut_Check");
  ui::CheckBox& UnInstall_Check = Get<ui::CheckBox>("UnInstall_Check");
  ui::GroupBox& ChooseDirBox = Get<ui::GroupBox>("ChooseDirBox");
  ui::Label& Install_Dir_Label = Get<ui::Label>("Install_Dir_Label");  // the destination
  ui::Label& DiskRequired = Get<ui::Label>("DiskRequired");
  ui::Label& DiskAvailable = Get<ui::Label>("DiskAvailable");
  ui::Panel& Setup_3 = Get<ui::Panel>("Setup_3");
  ui::Memo& CurrentSettings = Get<ui::Memo>("CurrentSettings");
  ui::Panel& Setup_4 = Get<ui::Panel>("Setup_4");
  ui::Label& NowInstallingLabel = Get<ui::Label>("NowInstallingLabel");
  ui::Label& CurrentArchiveLabel = Get<ui::Label>("CurrentArchiveLabel");
  ui::Label& CurrentFileLabel = Get<ui::Label>("CurrentFileLabel");
  ui::Gauge& CurrentFileBar = Get<ui::Gauge>("CurrentFileBar");
  ui::Gauge& TotalProgressBar = Get<ui::Gauge>("TotalProgressBar");
  ui::Button& AboutButton = Get<ui::Button>("AboutButton");

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose(ui::CloseAction& action) override;

 private:
  class PageSteps;  // what each step of a page change does to this window
  class RunView;    // what the installation run sees of this window
  std::unique_ptr<PageSteps> page_steps_;
  std::unique_ptr<RunView> run_view_;

  // Next from Start Copying Files, after the Copying Files page is shown.
  void StartInstallation();
  void StepBackAfterMissingArchive();
};

extern TSettings* Settings;
