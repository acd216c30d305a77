#include "wizard/SettingsSRC.hpp"

#include "about/About_SRC.hpp"
#include "music/ChangeMusic_SRC.hpp"
#include "nfo/NFOView_SRC.hpp"
#include "rules/component_checks.hpp"
#include "rules/disk_space.hpp"
#include "rules/wizard_pages.hpp"
#include "rules/wizard_texts.hpp"
#include "session/program_end.hpp"
#include "session/release_info.hpp"
#include "session/rules_message_win.hpp"
#include "session/temp_files.hpp"
#include "wizard/ChooseDir.hpp"
#include "wizard/ExitForm.hpp"
#include "wizard/directories_win.hpp"
#include "wizard/run_view_win.hpp"
#include "wizard/side_picture_win.hpp"

TSettings* Settings = nullptr;

namespace {

using ui::Kind;
using ui::Set;
namespace rules = orvex::rules;

constexpr ui::FormSpec kSettingsSpec{.name = "Settings", .caption = "Welcome", .clientWidth = 473, .clientHeight = 333};

constexpr auto kGaugeLook = Set().BorderColour(ui::colors::ButtonShadow);

// Four pages stacked in page order (Setup_1 lowest): each later panel is at least as large as the
// one beneath, so the topmost visible panel is the page shown.
constexpr ui::Row<TSettings> kSettingsLayout[] = {
// name                  kind            parent          left, top, width, height  caption                    settings                                   handler
  {"Image1",             Kind::Image,    "",             {15, 16, 120, 260},       "",                        Set().AutoSize(true).Stretch()},
  {"Bevel1",             Kind::Bevel,    "",             {15, 287, 443, 10},       "",                        Set().Shape(ui::BevelShape::BottomLine)},
  {"Label15",            Kind::Label,    "",             {15, 279, 106, 13},       "Code && GFX by Kelmo"},
  {"NextButton",         Kind::Button,   "",             {297, 305, 75, 23},       "&Next >",                 Set().TabOrder(0),                         &TSettings::NextButtonClick},
  {"CancelButton",       Kind::Button,   "",             {383, 305, 75, 23},       "&Cancel",                 Set().TabOrder(1),                         &TSettings::CancelButtonClick},
  {"BackButton",         Kind::Button,   "",             {222, 305, 75, 23},       "< &Back",                 Set().TabOrder(4).Hidden(),                &TSettings::BackButtonClick},
  {"NFOButton",          Kind::Button,   "",             {15, 305, 75, 23},        "&Read .NFO",              Set().TabOrder(6),                         &TSettings::NFOButtonClick},
  {"ChangeMusicButton",  Kind::Button,   "",             {101, 305, 100, 23},      "Change &Music...",        Set().TabOrder(8),                         &TSettings::ChangeMusicButtonClick},
  {"FilesText",          Kind::Memo,     "",             {378, 12, 29, 26},        "",                        Set().Hidden().NoBorder()},

  {"Setup_1",            Kind::Panel,    "",             {140, 16, 330, 260},      "",                        Set().NoBevel()},
  {"WelcomeLabel",       Kind::Label,    "Setup_1",      {8, 13, 305, 46},         "",                        Set().AutoSize(false).WordWrap()},
  {"Label2",             Kind::Label,    "Setup_1",      {8, 59, 291, 26},         "It is strongly recommended that you exit all Windows programs\r\n"
                                                                                   "before running this Setup program."},
  {"Label3",             Kind::Label,    "Setup_1",      {8, 103, 290, 26},        "Click Cancel to quit Setup and then close any programs you\r\n"
                                                                                   "have running.  Click Next to continue with the Setup program."},
  {"Label4",             Kind::Label,    "Setup_1",      {8, 161, 278, 26},        "WARNING: This program is protected by copyright law and\r\n"
                                                                                   "international treaties."},
  {"Label5",             Kind::Label,    "Setup_1",      {8, 202, 300, 39},        "Unauthorised reproduction or distribution of this program, or any\r\n"
                                                                                   "portion of it, may result in severe civil and criminal penalties, and\r\n"
                                                                                   "will be prosecuted to the maximum extent possible under law."},

  {"Setup_2",            Kind::Panel,    "",             {140, 16, 330, 273},      "",                        Set().NoBevel().Hidden()},
  {"Label1",             Kind::Label,    "Setup_2",      {8, 13, 304, 26},         "Select the components you want to install, clear the components\r\n"
                                                                                   "you do not want to install."},
  {"Install_Game_Check", Kind::CheckBox, "Setup_2",      {8, 54, 228, 17},         "",                        Set().State(ui::CheckState::Grayed),       &TSettings::Install_Game_CheckClick},
  {"GameFileSize",       Kind::Label,    "Setup_2",      {288, 54, 37, 13},        "",                        Set().Alignment(ui::TextAlign::Right)},
  {"Install_Game_Label", Kind::Label,    "Setup_2",      {42, 71, 196, 13},        ""},
  {"ShortCut_Check",     Kind::CheckBox, "Setup_2",      {8, 100, 228, 17},        "Start Menu Shortcut",     Set().Checked(),                           &TSettings::Install_Game_CheckClick},
  {"UnInstall_Check",    Kind::CheckBox, "Setup_2",      {8, 146, 228, 17},        "Uninstall Support",       Set().Checked(),                           &TSettings::Install_Game_CheckClick},
  {"ChooseDirBox",       Kind::GroupBox, "Setup_2",      {8, 179, 318, 45},        ""},
  {"Install_Dir_Label",  Kind::Label,    "ChooseDirBox", {8, 20, 180, 13},         ""},
  {"BrowseButton",       Kind::Button,   "ChooseDirBox", {234, 14, 75, 23},        "B&rowse...",              Set(),                                     &TSettings::BrowseButtonClick},
  {"Label6",             Kind::Label,    "Setup_2",      {8, 236, 104, 13},        "Disk Space Required:"},
  {"Label7",             Kind::Label,    "Setup_2",      {8, 255, 104, 13},        "Disk Space Available:"},
  {"DiskRequired",       Kind::Label,    "Setup_2",      {170, 236, 46, 13},       "",                        Set().Alignment(ui::TextAlign::Right)},
  {"DiskAvailable",      Kind::Label,    "Setup_2",      {170, 255, 46, 13},       "",                        Set().Alignment(ui::TextAlign::Right).Colour(ui::colors::ButtonFace)},

  {"Setup_3",            Kind::Panel,    "",             {140, 16, 331, 275},      "",                        Set().NoBevel().Hidden()},
  {"Label8",             Kind::Label,    "Setup_3",      {8, 13, 299, 13},         "Setup has enough information to start copying the program files."},
  {"Label9",             Kind::Label,    "Setup_3",      {8, 35, 267, 13},         "If you want to review or change any settings, click Back."},
  {"Label10",            Kind::Label,    "Setup_3",      {8, 60, 298, 26},         "If you are satisifed with the settings, click Next to begin copying\r\n"
                                                                                   "files or click Cancel to exit."},
  {"Label11",            Kind::Label,    "Setup_3",      {8, 104, 78, 13},         "&Current Settings:",      Set().FocusControl("CurrentSettings")},
  {"CurrentSettings",    Kind::Memo,     "Setup_3",      {9, 119, 309, 141},       "",                        Set().Colour(ui::colors::ButtonFace).Scroll(ui::ScrollBars::Vertical)},

  {"Setup_4",            Kind::Panel,    "",             {140, 16, 331, 275},      "",                        Set().NoBevel().Hidden()},
  {"NowInstallingLabel", Kind::Label,    "Setup_4",      {8, 13, 138, 13},         ""},
  {"Label12",            Kind::Label,    "Setup_4",      {8, 42, 76, 13},          "Current Archive:"},
  {"CurrentArchiveLabel",Kind::Label,    "Setup_4",      {8, 57, 0, 13},           ""},
  {"Label13",            Kind::Label,    "Setup_4",      {8, 86, 56, 13},          "Current File:"},
  {"CurrentFileLabel",   Kind::Label,    "Setup_4",      {8, 101, 0, 13},          ""},
  {"CurrentFileBar",     Kind::Gauge,    "Setup_4",      {8, 123, 310, 25},        "",                        kGaugeLook},
  {"Label14",            Kind::Label,    "Setup_4",      {8, 156, 94, 13},         "Installation Progress"},
  {"TotalProgressBar",   Kind::Gauge,    "Setup_4",      {8, 175, 310, 25},        "",                        kGaugeLook},
  {"AboutButton",        Kind::Button,   "Setup_4",      {243, 238, 75, 23},       "&About",                  Set(),                                     &TSettings::AboutButtonClick},
};

ui::CheckState ToUi(rules::CheckState state) {
  switch (state) {
    case rules::CheckState::Unchecked: return ui::CheckState::Unchecked;
    case rules::CheckState::Checked: return ui::CheckState::Checked;
    case rules::CheckState::Grayed: return ui::CheckState::Grayed;
  }
  return ui::CheckState::Grayed;
}

}  // namespace

// ---- Page changes -------------------------------------------------------------------------------

// The steps of a page change as this window performs them; which steps run, and in which order,
// is the page table's (rules/wizard_pages.hpp).
class TSettings::PageSteps : public rules::PageActions {
 public:
  explicit PageSteps(TSettings& wizard) : w_(wizard) {}

  bool EnsureDestination() override {
    const std::string destination = w_.Install_Dir_Label.Caption();
    if (rules::IsWholeDrive(destination)) {
      ShowRulesMessage(rules::WholeDriveMessage(destination));
      return false;
    }
    if (rules::EnsureDestination(destination, DirectoryExists, ForceDirectories)) return true;
    ShowRulesMessage(rules::CannotCreateDirectoryMessage(destination));
    return false;
  }
  void TakeInstallDir() override { w_.InstallDir = w_.Install_Dir_Label.Caption(); }
  void SetCaption(std::string_view caption) override { w_.Control::SetCaption(caption); }
  void RebuildSummary() override {
    ui::StringList& lines = w_.CurrentSettings.Lines();
    lines.Clear();
    const std::string destination = w_.Install_Dir_Label.Caption();
    for (std::string& line : rules::SettingsSummary({.game_name = ReleaseInfo.GameName,
                                                      .publisher = ReleaseInfo.Publisher,
                                                      .disk_space = ReleaseInfo.DiskSpace,
                                                      .destination = destination}))
      lines.Add(std::move(line));
  }
  void SetNowInstalling() override { w_.NowInstallingLabel.SetCaption(rules::NowInstallingText(ReleaseInfo.GameName)); }
  void SetNextButtonVisible(bool visible) override { SetButtonVisible(w_.NextButton, visible); }
  void SetBackButtonVisible(bool visible) override { SetButtonVisible(w_.BackButton, visible); }
  void SetPanelVisible(rules::PagePanel panel, bool visible) override {
    switch (panel) {
      case rules::PagePanel::Welcome: w_.Setup_1.SetVisible(visible); break;
      case rules::PagePanel::SelectComponents: w_.Setup_2.SetVisible(visible); break;
      case rules::PagePanel::StartCopying: w_.Setup_3.SetVisible(visible); break;
      case rules::PagePanel::CopyingFiles: w_.Setup_4.SetVisible(visible); break;
    }
  }
  void StartInstallation() override { w_.StartInstallation(); }

 private:
  // A button hidden while it has the focus (Back pressed on Select Components) hands the focus
  // on, so that Enter and Tab keep working: to Next while it is shown, else to Cancel.
  void SetButtonVisible(ui::Button& button, bool visible) {
    const bool had_focus = GetFocus() == button.Handle();
    button.SetVisible(visible);
    if (visible || !had_focus) return;
    if (&button != &w_.NextButton && w_.NextButton.CanFocus()) w_.NextButton.SetFocus();
    else w_.CancelButton.SetFocus();
  }

  TSettings& w_;
};

// ---- The window ---------------------------------------------------------------------------------

TSettings::TSettings()
    : Form(kSettingsSpec, kSettingsLayout),
      page_steps_(std::make_unique<PageSteps>(*this)),
      run_view_(std::make_unique<RunView>(*this)) {
  Image1.SetBitmap(LoadSidePicture());
  SettingsMusic = &Music;
}

TSettings::~TSettings() = default;

int TSettings::CancelRequest() const { return CancelButton.Tag(); }

void TSettings::SetCancelRequest(int value) { CancelButton.SetTag(value); }

void TSettings::FormCreate() {
  const TReleaseInfo& release = ReleaseInfo;
  WelcomeLabel.SetCaption(rules::WelcomeText(release.GameName));
  Install_Game_Check.SetCaption(rules::GameFilesCaption(release.GameName));
  Install_Game_Label.SetCaption(rules::GameFilesDescription(release.GameName));
  Install_Dir_Label.SetCaption(rules::DefaultDestination(release.Publisher, release.GameName));
  ChooseDirBox.SetCaption(rules::DestinationBoxCaption(release.GameName));

  // The disk-space figures and their one comparison, made now for drive C and never again.
  GameFileSize.SetCaption(release.DiskSpace);
  DiskRequired.SetCaption(release.DiskSpace);
  DeviceDetails.SetDrive("C");
  DiskAvailable.SetCaption(DeviceDetails.DiskFreeSpace());
  const rules::DiskSpaceCheck check = rules::CheckDiskSpace(release.DiskSpace, DiskAvailable.Caption());
  // A figure that is not a number ends the creation here, through the application's error report.
  if (check.error) throw ui::Error(check.error->Message());
  const bool enough = *check.style == rules::AvailableStyle::NormalBlack;
  DiskAvailable.SetBold(!enough);
  DiskAvailable.SetFontColor(enough ? ui::colors::Black : ui::colors::Red);
}

void TSettings::FormShow() {
  Music.LoadBassLib(BassLibFile);
  MUSIC_Play("Setup_1.mod");
}

// ---- Pages --------------------------------------------------------------------------------------

void TSettings::NextButtonClick() { rules::PressPageButton(PageIndex, rules::WizardButton::Next, *page_steps_); }

void TSettings::BackButtonClick() { rules::PressPageButton(PageIndex, rules::WizardButton::Back, *page_steps_); }

void TSettings::StepBackAfterMissingArchive() { rules::StepBackAfterMissingArchive(PageIndex, *page_steps_); }

void TSettings::Install_Game_CheckClick() { Install_Game_Check.SetState(ToUi(rules::kGameFilesAfterClick)); }

// ---- Destination --------------------------------------------------------------------------------

void TSettings::BrowseButtonClick() {
  Browse->ShowModal();
  // Also after Cancel: the figure follows the destination's drive. Its colour and weight stay as
  // the comparison at creation left them.
  if (const auto drive = rules::DriveLetterOf(Install_Dir_Label.Caption())) {
    DeviceDetails.SetDrive(std::string(1, *drive));
    DiskAvailable.SetCaption(DeviceDetails.DiskFreeSpace());
  }
}

// ---- Other windows ------------------------------------------------------------------------------

void TSettings::NFOButtonClick() { NFOView->Show(); }

void TSettings::AboutButtonClick() { About->Show(); }

void TSettings::ChangeMusicButtonClick() { ChangeMusicForm->ShowModal(); }

// ---- Ending -------------------------------------------------------------------------------------

void TSettings::CancelButtonClick() {
  SetCancelRequest(1);
  Close();
}

// Every close request asks first. During the installation the close box, the system menu and
// Alt+F4 are not answered: the window library holds them until the click that runs the
// installation returns, and by then the program is ending.
bool TSettings::FormCloseQuery() {
  ExitConfirmed = 0;
  ExitQuery->ShowModal();
  if (ExitConfirmed == 1) return true;
  SetCancelRequest(0);
  return false;
}

// The music library goes before the backdrop closes, because closing it removes the temporary
// files, the library's among them.
void TSettings::FormClose(ui::CloseAction&) {
  MUSIC_Stop();
  Music.FreeBassLib();
  CloseBackdrop();
}
