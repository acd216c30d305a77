#include "wizard/ChooseDir.hpp"

#include <winnetwk.h>

#include "rules/wizard_texts.hpp"
#include "session/release_info.hpp"
#include "wizard/SettingsSRC.hpp"
#include "wizard/directories_win.hpp"

TBrowse* Browse = nullptr;

namespace {

using ui::Kind;
using ui::Set;

constexpr ui::FormSpec kBrowseSpec{.name = "Browse", .caption = "Choose Directory", .clientWidth = 256,
                                   .clientHeight = 270, .activeControl = "PathChosen"};

constexpr ui::Row<TBrowse> kBrowseLayout[] = {
// name             kind          parent  left, top, width, height  caption                                           settings                     handler
  {"Label1",        Kind::Label,  "",     {18, 13, 201, 13},        "Please choose the directory for installation."},
  {"Label2",        Kind::Label,  "",     {18, 35, 25, 13},         "&Path:",                                         Set().FocusControl("PathChosen")},
  {"PathChosen",    Kind::Edit,   "",     {17, 51, 222, 21},        "",                                               Set().TabOrder(0)},
  {"Label3",        Kind::Label,  "",     {17, 79, 53, 13},         "&Directories:",                                  Set().FocusControl("DirectoryList")},
  {"OKButton",      Kind::Button, "",     {165, 95, 75, 23},        "OK",                                             Set().Default().TabOrder(1), &TBrowse::OKButtonClick},
  {"CancelButton",  Kind::Button, "",     {165, 125, 75, 23},       "Cancel",                                         Set().TabOrder(2),           &TBrowse::CancelButtonClick},
  {"Label4",        Kind::Label,  "",     {18, 212, 30, 13},        "Dri&ves",                                        Set().FocusControl("DriveList")},
  {"NetworkButton", Kind::Button, "",     {165, 228, 75, 23},       "Network...",                                     Set().TabOrder(3),           &TBrowse::NetworkButtonClick},
};

// The folder list (item height 17) and the drive picker (drive C, small icons, fixed and network
// drives). The picker's height is its closed box; the list it drops down is taller.
constexpr ui::Bounds kDirectoryListBounds{17, 95, 138, 100};
constexpr ui::Bounds kDriveListBounds{18, 227, 138, 24};
constexpr int kDriveListDropHeight = 160;
constexpr int kDirectoryListTabOrder = 4;
constexpr int kDriveListTabOrder = 5;

}  // namespace

TBrowse::TBrowse() : Form(kBrowseSpec, kBrowseLayout) {
  ui::ControlArgs list{.form = this, .parent = this, .name = "DirectoryList", .bounds = kDirectoryListBounds, .caption = "",
                       .settings = Set().TabOrder(kDirectoryListTabOrder), .handler = [this] { DirectoryListChange(); }};
  directory_list_ = std::make_unique<TFolderList>(list);
  ui::Bounds drop = kDriveListBounds;
  drop.height = kDriveListDropHeight;
  ui::ControlArgs drives{.form = this, .parent = this, .name = "DriveList", .bounds = drop, .caption = "",
                         .settings = Set().TabOrder(kDriveListTabOrder), .handler = [this] { DriveListChange(); }};
  drive_list_ = std::make_unique<TDriveCombo>(drives, 'C');
}

TBrowse::~TBrowse() = default;

void TBrowse::FormCreate() {
  const std::string destination = orvex::rules::DefaultDestination(ReleaseInfo.Publisher, ReleaseInfo.GameName);
  PathChosen.SetText(destination);
  // The list shows the destination, or the nearest of its folders that exists; its change event
  // writes that folder into the path text, which then gets the destination back.
  const std::string publisher_folder = "C:\\" + ReleaseInfo.Publisher;
  for (const std::string& folder : {destination, publisher_folder, std::string("C:\\")}) {
    if (DirectoryExists(folder)) {
      DirectoryList().SetDirectory(folder);
      break;
    }
  }
  PathChosen.SetText(destination);
  // Moves the list to the picker's drive, when it shows another one.
  DriveList().SetDrive(DriveList().Drive());
}

void TBrowse::DirectoryListChange() {
  PathChosen.SetText(DirectoryList().Directory());
  PathChosen.SelectAll();
}

void TBrowse::DriveListChange() { DirectoryList().SetDrive(DriveList().Drive()); }

void TBrowse::NetworkButtonClick() {
  const char drive = DriveList().Drive();
  // Cancelled or failed, the drives are listed anew all the same.
  WNetConnectionDialog(Handle(), RESOURCETYPE_DISK);
  DriveList().UpdateDrives();
  DriveList().SetDrive(drive);
}

void TBrowse::OKButtonClick() {
  // Unchecked: empty, relative or not yet existing paths are the wizard's Next to judge.
  Settings->Install_Dir_Label.SetCaption(PathChosen.Text());
  Close();
}

void TBrowse::CancelButtonClick() { Close(); }
