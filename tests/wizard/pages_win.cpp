#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenarios.hpp"

namespace wizard_test {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Summary(const Release& rel, const std::string& destination) {
  return {"Components",
          "",
          rel.game + " Game Files",
          "    Destination Directory:",
          "        " + destination,
          "    Disk Space Required: " + rel.disk_space,
          "",
          "Company Name:",
          "    " + rel.publisher,
          "Product Name:",
          "    " + rel.game};
}

bool Click(Window wizard, const char* name) { return Named(wizard, name).Click(); }

// Waits for the wizard to show `caption` with exactly `panels` visible.
void ExpectPage(Report& r, Window wizard, const std::string& caption, const std::string& panels) {
  r.WaitEqual("page " + caption, [&] { return PanelsShown(wizard); }, caption + ":" + panels, wizard);
}

// The pages as Next and Back reach them.
struct Page {
  const char* caption;
  const char* panels;
};
constexpr Page kWelcome{"Welcome", " Setup_1"};
constexpr Page kSelectComponents{"Select Components", " Setup_1 Setup_2"};
constexpr Page kStartCopying{"Start Copying Files", " Setup_1 Setup_2 Setup_3"};
constexpr Page kCopyingFiles{"Copying Files", " Setup_1 Setup_2 Setup_3 Setup_4"};

// Presses the button and waits for the page it leads to.
void Press(Report& r, Window wizard, const char* button, const Page& to) {
  Click(wizard, button);
  ExpectPage(r, wizard, to.caption, to.panels);
}

void ExpectCheck(Report& r, const std::string& when, Window wizard, CheckState game, CheckState shortcut,
                 CheckState uninstall) {
  r.WaitEqual(when + ": game files box", [&] { return Named(wizard, "Install_Game_Check").Check(); }, game, wizard);
  r.WaitEqual(when + ": shortcut box", [&] { return Named(wizard, "ShortCut_Check").Check(); }, shortcut, wizard);
  r.WaitEqual(when + ": uninstall box", [&] { return Named(wizard, "UnInstall_Check").Check(); }, uninstall, wizard);
}

// Chooses a destination through Browse: the path typed into the chooser, then OK.
void ChooseDestination(Report& r, DWORD pid, Window wizard, const std::string& path) {
  Click(wizard, "BrowseButton");
  const Window browse = WaitShown(pid, "Browse");
  r.Require(r.Check("chooser shown", static_cast<bool>(browse), "visible", DescribeWindowsOf(pid)));
  Named(browse, "PathChosen").SetText(path);
  Named(browse, "OKButton").Click();
  r.Check("chooser closed by OK", WaitHidden(browse));
  r.WaitEqual("destination line after OK", [&] { return Named(wizard, "Install_Dir_Label").Text(); }, path, wizard);
}

// Every scenario's known state: a fresh setup.exe, no destination made yet, the wizard on Welcome.
Window StartOnWelcome(Report& r, Session& s) {
  std::error_code ignored;
  fs::remove_all("C:\\" + s.release().publisher, ignored);
  r.Require(s.Start());
  const Window wizard = s.WaitWizard();
  r.Require(static_cast<bool>(wizard));
  ExpectPage(r, wizard, kWelcome.caption, kWelcome.panels);
  return wizard;
}

}  // namespace

// Welcome: the frame, the text naming the game, Back hidden, the focus on Next, the side picture;
// Read .NFO opens the NFO window beside the wizard, Change Music the music options modally.
void PagesWelcome(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const Release& rel = s.release();
  const Window wizard = StartOnWelcome(r, s);
  r.Equal("client size", std::string("473x333"),
          std::to_string(wizard.ClientSize().cx) + "x" + std::to_string(wizard.ClientSize().cy));
  r.Check("dialog frame with the close box only",
          (wizard.Style() & WS_SYSMENU) && !(wizard.Style() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)));
  r.Equal("welcome text",
          "Welcome to the " + rel.game + " Setup program.\rThis program will install " + rel.game + " on your computer.",
          Named(wizard, "WelcomeLabel").Text(), wizard);
  r.Check("Back hidden on Welcome", !Named(wizard, "BackButton").Visible());
  r.WaitEqual("Next has the focus", [&] { return wizard.Focus(); }, Named(wizard, "NextButton"), wizard);
  // The side picture: its bottom band is a dark navy, nothing like the button face around it.
  r.WaitTrue("side picture drawn",
             [&] {
               const COLORREF c = PixelAt(wizard, 15 + 60, 16 + 240).value_or(CLR_INVALID);
               return c != CLR_INVALID && GetRValue(c) < 40 && GetGValue(c) < 50 && GetBValue(c) > 30 && GetBValue(c) < 90;
             },
             "dark navy at (75, 256)",
             [&] { return std::to_string(PixelAt(wizard, 75, 256).value_or(CLR_INVALID)); }, wizard);
  SaveScreenshot(wizard, "page0-welcome");

  Click(wizard, "NFOButton");
  const Window nfo = WaitShown(s.pid(), "NFOView");
  r.Check("Read .NFO shows the NFO window", static_cast<bool>(nfo), "visible", DescribeWindowsOf(s.pid()));
  r.Check("the wizard stays usable beside it", wizard.Enabled());
  nfo.Close();
  r.Check("NFO window closed", WaitHidden(nfo));
  Click(wizard, "ChangeMusicButton");
  const Window music = WaitShown(s.pid(), "ChangeMusicForm");
  r.Check("Change Music shows the music options", static_cast<bool>(music), "visible", DescribeWindowsOf(s.pid()));
  r.WaitTrue("the wizard waits for them", [&] { return !wizard.Enabled(); }, "disabled", [] { return "enabled"; });
  music.Close();
  r.Check("music options closed", WaitHidden(music));
  r.WaitTrue("the wizard takes input again", [&] { return wizard.Enabled(); }, "enabled", [] { return "disabled"; });
  ExitSetup(r, s, wizard);
}

// Select Components: the texts naming the game, the default destination, the disk-space figures
// (drive C's free space, in black and normal weight), and the check boxes: the game-files box
// shows grayed whatever is clicked, the two others toggle.
void PagesSelectComponents(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const Release& rel = s.release();
  const Window wizard = StartOnWelcome(r, s);
  Press(r, wizard, "NextButton", kSelectComponents);
  r.Check("Back shown", Named(wizard, "BackButton").Visible());
  r.Equal("game files box", rel.game + " Game Files", Named(wizard, "Install_Game_Check").Text(), wizard);
  r.Equal("game files line", "Everything you need to play " + rel.game + ".", Named(wizard, "Install_Game_Label").Text());
  r.Equal("destination box", rel.game + " Destination Directory", Named(wizard, "ChooseDirBox").Text());
  r.Equal("default destination", DefaultDestination(rel), Named(wizard, "Install_Dir_Label").Text());
  r.Equal("game file size", rel.disk_space, Named(wizard, "GameFileSize").Text());
  r.Equal("disk space required", rel.disk_space, Named(wizard, "DiskRequired").Text());
  const long long available = FigureOf(Named(wizard, "DiskAvailable").Text());
  const long long expected = FigureOf(FreeSpaceText('C'));
  r.Check("disk space available: drive C's free space in whole MB",
          available >= 0 && available >= expected - 64 && available <= expected + 64, FreeSpaceText('C') + " (within 64 MB)",
          Named(wizard, "DiskAvailable").Text(), wizard);
  r.Equal("free space in black", static_cast<COLORREF>(RGB(0, 0, 0)), FontColorOf(Named(wizard, "DiskAvailable")));
  r.Equal("free space in normal weight", FW_NORMAL, FontWeightOf(Named(wizard, "DiskAvailable")));

  using CS = CheckState;
  ExpectCheck(r, "at first", wizard, CS::Indeterminate, CS::Checked, CS::Checked);
  Click(wizard, "Install_Game_Check");
  ExpectCheck(r, "game files clicked", wizard, CS::Indeterminate, CS::Checked, CS::Checked);
  Click(wizard, "ShortCut_Check");
  ExpectCheck(r, "shortcut clicked", wizard, CS::Indeterminate, CS::Unchecked, CS::Checked);
  Click(wizard, "UnInstall_Check");
  ExpectCheck(r, "uninstall clicked", wizard, CS::Indeterminate, CS::Unchecked, CS::Unchecked);
  Click(wizard, "Install_Game_Check");
  ExpectCheck(r, "game files clicked again", wizard, CS::Indeterminate, CS::Unchecked, CS::Unchecked);
  Click(wizard, "ShortCut_Check");
  Click(wizard, "UnInstall_Check");
  ExpectCheck(r, "both clicked again", wizard, CS::Indeterminate, CS::Checked, CS::Checked);
  SaveScreenshot(wizard, "page1-select-components");
  ExitSetup(r, s, wizard);
}

// Start Copying Files: the default destination is made and the summary written; Back, a new
// destination and Next again rebuild the summary (never longer than eleven lines).
void PagesSummary(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const Release& rel = s.release();
  const std::string destination = DefaultDestination(rel);
  const Window wizard = StartOnWelcome(r, s);
  Press(r, wizard, "NextButton", kSelectComponents);
  r.Check("default destination absent before Next", !fs::exists(destination));
  Press(r, wizard, "NextButton", kStartCopying);
  r.Check("default destination made with its parent", fs::is_directory(destination));
  r.Equal("summary", ToText(Summary(rel, destination)), ToText(LinesOf(Named(wizard, "CurrentSettings").Text())), wizard);
  SaveScreenshot(wizard, "page2-start-copying-files");

  Press(r, wizard, "BackButton", kSelectComponents);
  r.Check("Back still shown on Select Components", Named(wizard, "BackButton").Visible());
  const std::string nested = "C:\\" + rel.publisher + "\\second\\choice";
  ChooseDestination(r, s.pid(), wizard, nested);
  Press(r, wizard, "NextButton", kStartCopying);
  r.Check("new destination made", fs::is_directory(nested));
  r.Check("earlier destination stays", fs::is_directory(destination));
  r.Equal("summary after a new destination", ToText(Summary(rel, nested)),
          ToText(LinesOf(Named(wizard, "CurrentSettings").Text())), wizard);
  ExitSetup(r, s, wizard);
}

// Back to Welcome and forward again: Back hides on Welcome, and when it hides with the focus the
// focus goes on to Next, where Enter works; the summary is the same after the walk. Copying
// Files shows before the installation starts: what the installation then does (here no archive
// lies next to setup.exe) is the installation's; a message box it shows is moved aside for the
// screenshot, and the test ends there.
void PagesBackAndForth(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const Release& rel = s.release();
  const std::string destination = DefaultDestination(rel);
  const Window wizard = StartOnWelcome(r, s);
  Press(r, wizard, "NextButton", kSelectComponents);
  Press(r, wizard, "NextButton", kStartCopying);
  Press(r, wizard, "BackButton", kSelectComponents);
  Press(r, wizard, "BackButton", kWelcome);
  r.WaitTrue("Back hidden again", [&] { return !Named(wizard, "BackButton").Visible(); }, "hidden", [] { return "shown"; });
  Press(r, wizard, "NextButton", kSelectComponents);
  Named(wizard, "BackButton").ClickAt(10, 10);
  ExpectPage(r, wizard, kWelcome.caption, kWelcome.panels);
  r.WaitEqual("focus handed to Next when Back hides", [&] { return wizard.Focus(); }, Named(wizard, "NextButton"), wizard);
  PostKey(Named(wizard, "NextButton"), VK_RETURN);
  ExpectPage(r, wizard, kSelectComponents.caption, kSelectComponents.panels);  // Enter pressed Next
  Press(r, wizard, "NextButton", kStartCopying);
  r.Equal("summary after Back and Next", ToText(Summary(rel, destination)),
          ToText(LinesOf(Named(wizard, "CurrentSettings").Text())), wizard);

  Press(r, wizard, "NextButton", kCopyingFiles);
  r.Equal("now installing", rel.game + " is now installing.", Named(wizard, "NowInstallingLabel").Text(), wizard);
  r.WaitTrue("Next and Back hidden",
             [&] { return !Named(wizard, "NextButton").Visible() && !Named(wizard, "BackButton").Visible(); },
             "both hidden", [] { return "one shown"; });
  r.Equal("file bar", std::string("0 %"), Named(wizard, "CurrentFileBar").Text());
  r.Equal("total bar", std::string("0 %"), Named(wizard, "TotalProgressBar").Text());
  r.Check("About offered", Named(wizard, "AboutButton").Visible());
  if (const Window box = WaitMessageBox(s.pid(), Duration(1500))) {
    const RECT frame = wizard.Rect();
    SetWindowPos(box.hwnd(), nullptr, frame.right + 4, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SaveScreenshot(wizard, "page3-copying-files");
    return;
  }
  SaveScreenshot(wizard, "page3-copying-files");
  Click(wizard, "AboutButton");
  const Window about = WaitShown(s.pid(), "About");
  r.Check("About shows the About window", static_cast<bool>(about), "visible", DescribeWindowsOf(s.pid()));
  r.Check("the wizard stays usable beside it", wizard.Enabled());
}

}  // namespace wizard_test
