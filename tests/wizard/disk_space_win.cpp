#include <windows.h>

#include <filesystem>
#include <string>

#include "scenarios.hpp"
#include "setup_windows_win.hpp"

namespace wizard_test {

namespace fs = std::filesystem;

namespace {

// Starts a release with disk_space and goes to Select Components; returns the wizard.
Window OpenSelectComponents(Report& r, Session& s) {
  const Window wizard = s.WaitWizard();
  r.Require(static_cast<bool>(wizard));
  Named(wizard, "NextButton").Click();
  r.WaitEqual("on Select Components", [&] { return PanelsShown(wizard); }, std::string("Select Components: Setup_1 Setup_2"));
  return wizard;
}

// Counts pure red pixels in the client rectangle of a control, as the screen shows it.
int RedPixels(Window wizard, Window control) {
  const Image shot = CaptureWindow(wizard);
  RECT rect = control.Rect();
  const RECT frame = wizard.Rect();
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (shot.At(x - frame.left, y - frame.top) == RGB(255, 0, 0)) ++count;
    }
  }
  return count;
}

}  // namespace

// No DiskSpace key: the release string is "ERROR", which leaves "ER" to convert. The error
// report comes while the wizard is created; the wizard works all the same, the free-space figure
// in its laid-out look.
void DiskSpaceMissing(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{.disk_space = ""});
  r.Require(s.Start());
  const Window box = WaitMessageBox(s.pid(), std::chrono::seconds(20));
  r.Require(r.Check("error report shown", static_cast<bool>(box), "a message box", DescribeWindowsOf(s.pid())));
  const MessageBoxInfo info = ReadMessageBox(box);
  r.Equal("report caption", std::string("Setup"), info.caption, box);
  r.Equal("report text", std::string("'ER' is not a valid integer value."), info.text, box);
  r.WaitEqual("report icon", [&] { return ReadMessageBox(box).icon; }, IconKind::Error, box);
  r.Equal("one OK button", ToText(std::vector<std::string>{"OK"}), ToText(info.buttons), box);
  SaveScreenshot(box, "disk-space-error-report");
  // A user reads the report for a while: longer than the preparation gauge takes to fill. The
  // gauge must not start before every window exists (it once handed over to a wizard not yet
  // created, and the program crashed).
  Sleep(3500);
  const Window prep = startup_test::FindForm(s.pid(), "Setup");
  r.Equal("the gauge waits while the report is open", std::string("0 %"),
          startup_test::FindNamed(prep, "ProgressBar").Text(), box);
  PressButton(box, "OK");
  const Window wizard = OpenSelectComponents(r, s);
  r.Equal("game file size", std::string("ERROR"), Named(wizard, "GameFileSize").Text(), wizard);
  r.Equal("disk space required", std::string("ERROR"), Named(wizard, "DiskRequired").Text(), wizard);
  r.Check("free space still shown", FigureOf(Named(wizard, "DiskAvailable").Text()) >= 0, "N MB",
          Named(wizard, "DiskAvailable").Text(), wizard);
  r.Equal("free space in the window text colour", static_cast<COLORREF>(GetSysColor(COLOR_WINDOWTEXT)),
          FontColorOf(Named(wizard, "DiskAvailable")));
  r.Equal("free space in normal weight", FW_NORMAL, FontWeightOf(Named(wizard, "DiskAvailable")));
  ExitSetup(r, s, wizard);
}

// "400MB": the last three characters go, so 40 is compared (and no error is reported).
void DiskSpaceWithoutSpace(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{.disk_space = "400MB"});
  r.Require(s.Start());
  const Window wizard = OpenSelectComponents(r, s);
  r.Check("no error report", !WaitWindowOf(s.pid(), {.class_name = "#32770", .visible = true}, Duration(300)));
  r.Equal("disk space required as written", std::string("400MB"), Named(wizard, "DiskRequired").Text(), wizard);
  r.Equal("game file size as written", std::string("400MB"), Named(wizard, "GameFileSize").Text(), wizard);
  r.Equal("40 < free space: black", static_cast<COLORREF>(RGB(0, 0, 0)), FontColorOf(Named(wizard, "DiskAvailable")));
  r.Equal("40 < free space: normal weight", FW_NORMAL, FontWeightOf(Named(wizard, "DiskAvailable")));
  r.WaitEqual("no red on screen", [&] { return RedPixels(wizard, Named(wizard, "DiskAvailable")); }, 0, wizard);
  ExitSetup(r, s, wizard);
}

// More than any disk has: bold and red, on screen too. Browsing changes the figure's drive, not
// its look.
void DiskSpaceTooLarge(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{.disk_space = "2000000000 MB"});
  r.Require(s.Start());
  const Window wizard = OpenSelectComponents(r, s);
  const Window available = Named(wizard, "DiskAvailable");
  r.Equal("too little space: red", static_cast<COLORREF>(RGB(255, 0, 0)), FontColorOf(available));
  r.Equal("too little space: bold", FW_BOLD, FontWeightOf(available));
  r.WaitTrue("red letters on screen", [&] { return RedPixels(wizard, available) > 10; }, "more than 10 red pixels",
             [&] { return std::to_string(RedPixels(wizard, available)); }, wizard);
  SaveScreenshot(wizard, "disk-space-too-small");

  // Browse to the Z: drive (Wine's view of the host's root): the figure follows the drive.
  Named(wizard, "BrowseButton").Click();
  const Window browse = WaitShown(s.pid(), "Browse");
  r.Require(static_cast<bool>(browse));
  Named(browse, "PathChosen").SetText("Z:\\tmp");
  Named(browse, "OKButton").Click();
  r.Check("chooser closed", WaitHidden(browse));
  const long long z = FigureOf(FreeSpaceText('Z'));
  r.WaitTrue("figure of drive Z",
             [&] {
               const long long shown = FigureOf(available.Text());
               return shown >= 0 && shown >= z - 64 && shown <= z + 64;
             },
             FreeSpaceText('Z') + " (within 64 MB)", [&] { return available.Text(); }, wizard);
  r.Equal("look unchanged: red", static_cast<COLORREF>(RGB(255, 0, 0)), FontColorOf(available));
  r.Equal("look unchanged: bold", FW_BOLD, FontWeightOf(available));
  // A destination that names no drive keeps the figure.
  const std::string before = available.Text();
  Named(wizard, "BrowseButton").Click();
  r.Require(static_cast<bool>(WaitShown(s.pid(), "Browse")));
  Named(browse, "PathChosen").SetText("\\\\server\\share\\game");
  Named(browse, "OKButton").Click();
  r.Check("chooser closed again", WaitHidden(browse));
  r.WaitEqual("network path shown", [&] { return Named(wizard, "Install_Dir_Label").Text(); },
              std::string("\\\\server\\share\\game"));
  r.Equal("figure kept for a network path", before, available.Text(), wizard);
  ExitSetup(r, s, wizard);
}

}  // namespace wizard_test
