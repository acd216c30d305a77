#include <windows.h>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <string>

#include "scenarios.hpp"
#include "ui/inspect.hpp"

namespace wizard_test {

namespace fs = std::filesystem;

namespace {

Window OpenChooser(Report& r, DWORD pid, Window wizard, const std::string& when) {
  Named(wizard, "BrowseButton").Click();
  const Window browse = WaitShown(pid, "Browse");
  r.Require(r.Check(when + ": chooser shown", static_cast<bool>(browse), "visible", DescribeWindowsOf(pid)));
  return browse;
}

void CloseChooser(Report& r, Window browse, const char* button) {
  Named(browse, button).Click();
  r.Check(std::string("chooser closed by ") + button, WaitHidden(browse));
}

// Next from Select Components with `destination` chosen: either Start Copying Files shows, or
// the warning does and the wizard stays.
void ChooseAndNext(Report& r, Session& s, Window wizard, const std::string& destination) {
  const Window browse = OpenChooser(r, s.pid(), wizard, "choosing " + destination);
  Named(browse, "PathChosen").SetText(destination);
  CloseChooser(r, browse, "OKButton");
  r.WaitEqual("destination line", [&] { return Named(wizard, "Install_Dir_Label").Text(); }, destination, wizard);
  Named(wizard, "NextButton").Click();
}

// The layout name of a control of the program ("" for none).
std::string NameOf(Window control) { return control ? ui::ComponentName(control.hwnd()) : std::string(); }

// The drive picker's item for a drive ("C:" followed by its label, if any), or -1.
int DriveIndex(const std::vector<std::string>& items, char letter) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].rfind(std::string(1, letter) + ":", 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

int IndexOf(const std::vector<std::string>& items, const std::string& wanted) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (_stricmp(items[i].c_str(), wanted.c_str()) == 0) return static_cast<int>(i);
  }
  return -1;
}

// The places on drive C the scenarios choose among, made anew: an existing folder, a folder to
// open in the list. Whatever an earlier run left there goes first.
const fs::path kPlaces = "C:\\Orvex Wizard Places";

void MakePlaces(const Release& release) {
  std::error_code ignored;
  fs::remove_all("C:\\" + release.publisher, ignored);
  fs::remove_all(kPlaces, ignored);
  fs::remove_all("C:\\relative", ignored);  // left by an earlier run that resolved against the root
  fs::create_directories(kPlaces / "existing");
  fs::create_directories(kPlaces / "Open Me");
}

const std::string kSelectComponents = "Select Components: Setup_1 Setup_2";
const std::string kStartCopying = "Start Copying Files: Setup_1 Setup_2 Setup_3";

// Every scenario's known state: a fresh setup.exe, the places made, the wizard on Select
// Components with the default destination.
Window StartOnSelectComponents(Report& r, Session& s) {
  MakePlaces(s.release());
  r.Require(s.Start());
  const Window wizard = s.WaitWizard();
  r.Require(static_cast<bool>(wizard));
  Named(wizard, "NextButton").Click();
  r.Require(r.WaitEqual("on Select Components", [&] { return PanelsShown(wizard); }, kSelectComponents));
  return wizard;
}

}  // namespace

// The chooser as it first opens: the default destination in the path, which has the focus; Tab
// in the layout's order; the list on the nearest existing folder (C:\ here); drive C picked.
void DestinationChooserOpens(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const std::string destination = DefaultDestination(s.release());
  const Window wizard = StartOnSelectComponents(r, s);
  const Window browse = OpenChooser(r, s.pid(), wizard, "first opening");
  r.Check("OK is the default button", (Named(browse, "OKButton").Style() & 0x0F) == BS_DEFPUSHBUTTON);
  const Window path = Named(browse, "PathChosen");
  const Window list = Named(browse, "DirectoryList");
  const Window drives = Named(browse, "DriveList");
  r.Equal("path shows the default destination", destination, path.Text(), browse);
  r.WaitEqual("path has the focus", [&] { return browse.Focus(); }, path, browse);
  // Tab follows the layout's order: path, OK, Cancel, Network..., folder list, drive picker.
  for (const char* next : {"OKButton", "CancelButton", "NetworkButton", "DirectoryList", "DriveList", "PathChosen"}) {
    PostKey(browse.Focus(), VK_TAB);
    r.WaitEqual(std::string("Tab to ") + next, [&] { return NameOf(browse.Focus()); }, std::string(next), browse);
  }
  const std::vector<std::string> items = list.Items();
  r.Check("folder list starts at C:\\", !items.empty() && _stricmp(items[0].c_str(), "C:\\") == 0, "C:\\ first",
          ToText(items), browse);
  r.Equal("folder list shows C:\\", 0, list.Selection(), browse);
  r.Check("folder list holds C:\\'s folders", IndexOf(items, "Orvex Wizard Places") > 0 && IndexOf(items, "windows") > 0,
          "Orvex Wizard Places and windows among them", ToText(items), browse);
  const std::vector<std::string> drive_items = drives.Items();
  r.Check("drive C picked", drives.Selection() >= 0 && drives.Selection() < static_cast<int>(drive_items.size()) &&
                                drive_items[static_cast<std::size_t>(drives.Selection())].rfind("C:", 0) == 0,
          "C:...", ToText(drive_items), browse);
  SaveScreenshot(browse, "chooser");
  CloseChooser(r, browse, "CancelButton");
  ExitSetup(r, s, wizard);
}

// Changed, cancelled, reopened: the chooser keeps what was typed; neither Cancel nor the close
// box gives it to the wizard.
void DestinationChooserCancelled(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const std::string destination = DefaultDestination(s.release());
  const Window wizard = StartOnSelectComponents(r, s);
  Window browse = OpenChooser(r, s.pid(), wizard, "first opening");
  const Window path = Named(browse, "PathChosen");
  path.SetText("C:\\typed but cancelled");
  CloseChooser(r, browse, "CancelButton");
  r.Equal("Cancel writes nothing back", destination, Named(wizard, "Install_Dir_Label").Text(), wizard);
  browse = OpenChooser(r, s.pid(), wizard, "reopened");
  r.Equal("reopened chooser keeps the typed path", std::string("C:\\typed but cancelled"), path.Text(), browse);
  browse.Close();
  r.Check("close box closes the chooser", WaitHidden(browse));
  r.Equal("close box writes nothing back", destination, Named(wizard, "Install_Dir_Label").Text(), wizard);
  ExitSetup(r, s, wizard);
}

// The folder list opens a folder on Enter or a double click: the path follows, and the folder
// becomes the process's current directory, against which a relative destination is made. The
// network button lists the drives anew and keeps drive C.
void DestinationFolderList(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const Window wizard = StartOnSelectComponents(r, s);
  const Window browse = OpenChooser(r, s.pid(), wizard, "opening folders");
  const Window path = Named(browse, "PathChosen");
  const Window list = Named(browse, "DirectoryList");
  const Window drives = Named(browse, "DriveList");
  // A click picks a folder (and gives the list the focus), Enter opens it; a double click opens too.
  const auto item_y = [](int index) { return index * 17 + 8; };
  list.ClickAt(40, item_y(IndexOf(list.Items(), "Orvex Wizard Places")));
  r.WaitEqual("a click focuses the list", [&] { return browse.Focus(); }, list, browse);
  PostKey(list, VK_RETURN);
  r.WaitEqual("Enter opens the folder", [&] { return path.Text(); }, kPlaces.string(), browse);
  r.Check("Enter in the list does not press OK", browse.Visible());
  const int open_me = IndexOf(list.Items(), "Open Me");
  list.Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, item_y(open_me)));
  list.Post(WM_LBUTTONUP, 0, MAKELPARAM(40, item_y(open_me)));
  list.Post(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, item_y(open_me)));
  list.Post(WM_LBUTTONUP, 0, MAKELPARAM(40, item_y(open_me)));
  r.WaitEqual("a double click opens the subfolder", [&] { return path.Text(); }, (kPlaces / "Open Me").string(), browse);
  r.Equal("list shows the chain and the folder",
          ToText(std::vector<std::string>{"C:\\", "Orvex Wizard Places", "Open Me"}), ToText(list.Items()), browse);
  Named(browse, "NetworkButton").Click();
  r.WaitTrue("network button keeps drive C",
             [&] {
               const auto now = drives.Items();
               const int at = drives.Selection();
               return browse.Visible() && browse.Enabled() && at >= 0 && at < static_cast<int>(now.size()) &&
                      now[static_cast<std::size_t>(at)].rfind("C:", 0) == 0;
             },
             "chooser back with C: picked", [&] { return DescribeWindowsOf(s.pid()); }, browse);
  r.Equal("path unchanged by the network button", (kPlaces / "Open Me").string(), path.Text(), browse);
  path.SetText("relative\\made here");
  CloseChooser(r, browse, "OKButton");
  Named(wizard, "NextButton").Click();
  r.WaitEqual("relative destination accepted", [&] { return PanelsShown(wizard); }, kStartCopying, wizard);
  r.Check("relative destination made in the folder the list showed last",
          fs::is_directory(kPlaces / "Open Me" / "relative" / "made here"));
  ExitSetup(r, s, wizard);
}

// Another drive picked: the folder list moves to that drive and the path follows; Cancel then
// writes nothing back.
void DestinationDrives(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const std::string destination = DefaultDestination(s.release());
  const Window wizard = StartOnSelectComponents(r, s);
  const Window browse = OpenChooser(r, s.pid(), wizard, "picking drives");
  const Window path = Named(browse, "PathChosen");
  const Window list = Named(browse, "DirectoryList");
  const Window drives = Named(browse, "DriveList");
  const int z = DriveIndex(drives.Items(), 'Z');
  r.Require(r.Check("drive Z listed", z >= 0, "Z: among the drives", ToText(drives.Items()), browse));
  drives.Select(z);
  r.WaitTrue("folder list moves to drive Z", [&] { return path.Text().rfind("Z:\\", 0) == 0; }, "a path on Z:",
             [&] { return path.Text(); }, browse);
  r.Check("its first folder is Z:\\", !list.Items().empty() && _stricmp(list.Items()[0].c_str(), "Z:\\") == 0, "Z:\\",
          ToText(list.Items()), browse);
  drives.Select(DriveIndex(drives.Items(), 'C'));
  r.WaitTrue("back on drive C", [&] { return path.Text().rfind("C:\\", 0) == 0; }, "a path on C:",
             [&] { return path.Text(); }, browse);
  CloseChooser(r, browse, "CancelButton");
  r.Equal("the drives picked write nothing back", destination, Named(wizard, "Install_Dir_Label").Text(), wizard);
  ExitSetup(r, s, wizard);
}

// A destination that cannot be made stops Next with the warning and the wizard stays: an empty
// one (nothing after the warning's line break), and one with a file standing in its way.
void DestinationRefused(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const Window wizard = StartOnSelectComponents(r, s);
  ChooseAndNext(r, s, wizard, "");
  Window box = WaitMessageBox(s.pid());
  r.Require(r.Check("warning shown", static_cast<bool>(box), "a message box", DescribeWindowsOf(s.pid())));
  MessageBoxInfo info = ReadMessageBox(box);
  r.Equal("warning caption", std::string("Error"), info.caption, box);
  r.Equal("warning text", std::string("Cannot Create Directory\r"), info.text, box);
  r.WaitEqual("warning icon", [&] { return ReadMessageBox(box).icon; }, IconKind::Warning, box);
  SaveScreenshot(box, "cannot-create-directory");
  PressButton(box, "OK");
  r.WaitEqual("still on Select Components", [&] { return PanelsShown(wizard); }, kSelectComponents, wizard);
  r.Check("Back still shown", Named(wizard, "BackButton").Visible());

  // A whole drive is refused before anything is made: the installation must be a folder of its own.
  ChooseAndNext(r, s, wizard, "C:\\");
  box = WaitMessageBox(s.pid());
  r.Require(r.Check("whole-drive warning shown", static_cast<bool>(box), "a message box", DescribeWindowsOf(s.pid())));
  r.Equal("warning names the drive", std::string("Cannot Install Into A Whole Drive\rC:\\\rChoose a folder on it instead."),
          ReadMessageBox(box).text, box);
  PressButton(box, "OK");
  r.WaitEqual("stays after the whole drive", [&] { return PanelsShown(wizard); }, kSelectComponents, wizard);

  { std::ofstream(kPlaces / "a file").put('x'); }
  const std::string blocked = (kPlaces / "a file" / "game").string();
  ChooseAndNext(r, s, wizard, blocked);
  box = WaitMessageBox(s.pid());
  r.Require(r.Check("second warning shown", static_cast<bool>(box), "a message box", DescribeWindowsOf(s.pid())));
  r.Equal("warning names the destination", "Cannot Create Directory\r" + blocked, ReadMessageBox(box).text, box);
  PressButton(box, "OK");
  r.WaitEqual("stays after the failure", [&] { return PanelsShown(wizard); }, kSelectComponents, wizard);
  ExitSetup(r, s, wizard);
}

// An existing destination is taken as it is; a nested one is made with all its parents and named
// in the summary; both stay on disk after Exit Setup.
void DestinationMade(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const Window wizard = StartOnSelectComponents(r, s);
  const fs::path existing = kPlaces / "existing";
  const auto before = fs::last_write_time(existing);
  ChooseAndNext(r, s, wizard, existing.string());
  r.WaitEqual("existing destination accepted", [&] { return PanelsShown(wizard); }, kStartCopying, wizard);
  r.Check("nothing made in it", fs::is_empty(existing) && fs::last_write_time(existing) == before);
  Named(wizard, "BackButton").Click();
  r.WaitEqual("back on Select Components", [&] { return PanelsShown(wizard); }, kSelectComponents);
  const fs::path nested = kPlaces / "new" / "deeper" / "deepest";
  ChooseAndNext(r, s, wizard, nested.string());
  r.WaitEqual("nested destination accepted", [&] { return PanelsShown(wizard); }, kStartCopying, wizard);
  r.Check("nested destination made with its parents", fs::is_directory(nested));
  r.Equal("summary names it", "        " + nested.string(), LinesOf(Named(wizard, "CurrentSettings").Text()).at(4));
  ExitSetup(r, s, wizard);
  r.Check("destinations stay on disk", fs::is_directory(nested) && fs::is_directory(existing));
}

}  // namespace wizard_test
