#include <windows.h>

#include <filesystem>
#include <string>

#include "scenarios.hpp"

namespace wizard_test {

namespace fs = std::filesystem;

namespace {

const std::string kLabel1 = "Setup is not complete.  If you quit the Setup program now, the\r\nthe program will not be installed.";
const std::string kLabel2 = "You may run the Setup program at a later time to complete the\r\ninstallation.";
const std::string kLabel3 = "To continue installing this program click Resume.  To quit the\r\nSetup program click Exit Setup.";

// Asks to close the wizard by `how` and waits for the confirmation.
Window AskToClose(Report& r, DWORD pid, Window wizard, const std::string& how) {
  if (how == "Cancel") Named(wizard, "CancelButton").Click();
  else if (how == "the system menu") wizard.Post(WM_SYSCOMMAND, SC_CLOSE, 0);
  else wizard.Close();
  const Window query = WaitShown(pid, "ExitQuery");
  r.Check(how + ": confirmation shown", static_cast<bool>(query), "visible", DescribeWindowsOf(pid));
  return query;
}

// After the confirmation was answered without exiting: the wizard stays where it was.
void ExpectResumed(Report& r, const std::string& when, Window query, Window wizard, const std::string& page) {
  r.Check(when + ": confirmation closed", WaitHidden(query));
  r.WaitEqual(when + ": cancel request withdrawn", [&] { return TagOf(Named(wizard, "CancelButton")); }, 0, wizard);
  r.Equal(when + ": same page", page, PanelsShown(wizard), wizard);
  r.WaitTrue(when + ": wizard takes input again", [&] { return wizard.Enabled(); }, "enabled", [] { return "disabled"; });
}

}  // namespace

void Exit(Report& r, const fs::path& dir) {
  Session s(r, dir, Release{});
  const std::string destination = DefaultDestination(s.release());
  std::error_code ignored;
  fs::remove_all("C:\\" + s.release().publisher, ignored);
  r.Require(s.Start());
  const Window wizard = s.WaitWizard();
  r.Require(static_cast<bool>(wizard));

  // The confirmation itself, from the Welcome page.
  Window query = AskToClose(r, s.pid(), wizard, "Cancel");
  r.Require(static_cast<bool>(query));
  r.Equal("caption", std::string("Exit Setup"), query.Text());
  r.Equal("client size", std::string("345x185"),
          std::to_string(query.ClientSize().cx) + "x" + std::to_string(query.ClientSize().cy));
  r.Equal("Label1", kLabel1, Named(query, "Label1").Text(), query);
  r.Equal("Label2", kLabel2, Named(query, "Label2").Text(), query);
  r.Equal("Label3", kLabel3, Named(query, "Label3").Text(), query);
  r.Equal("Resume button", std::string("&Resume"), Named(query, "NextButton").Text());
  r.Equal("Exit Setup button", std::string("E&xit Setup"), Named(query, "CancelButton").Text());
  r.Equal("cancel request raised while asking", 1, TagOf(Named(wizard, "CancelButton")));
  r.Check("wizard takes no input meanwhile", !wizard.Enabled());
  r.WaitEqual("Resume has the focus", [&] { return query.Focus(); }, Named(query, "NextButton"), query);
  SaveScreenshot(query, "exit-confirmation");
  PostKey(Named(query, "NextButton"), VK_ESCAPE);
  r.Check("Escape does nothing", !WaitUntil([&] { return !query.Visible(); }, Duration(700)));
  Named(query, "NextButton").Click();
  ExpectResumed(r, "Resume on Welcome", query, wizard, "Welcome: Setup_1");

  // Enter presses Resume.
  query = AskToClose(r, s.pid(), wizard, "Cancel");
  PostKey(Named(query, "NextButton"), VK_RETURN);
  ExpectResumed(r, "Enter on Welcome", query, wizard, "Welcome: Setup_1");

  // Select Components, Start Copying Files: Cancel, then Resume.
  Named(wizard, "NextButton").Click();
  r.WaitEqual("on Select Components", [&] { return PanelsShown(wizard); }, std::string("Select Components: Setup_1 Setup_2"));
  query = AskToClose(r, s.pid(), wizard, "Cancel");
  Named(query, "NextButton").Click();
  ExpectResumed(r, "Resume on Select Components", query, wizard, "Select Components: Setup_1 Setup_2");
  Named(wizard, "NextButton").Click();
  const std::string page2 = "Start Copying Files: Setup_1 Setup_2 Setup_3";
  r.WaitEqual("on Start Copying Files", [&] { return PanelsShown(wizard); }, page2);
  query = AskToClose(r, s.pid(), wizard, "Cancel");
  Named(query, "NextButton").Click();
  ExpectResumed(r, "Resume on Start Copying Files", query, wizard, page2);

  // The wizard's close box asks too, without a cancel request; the confirmation's close box resumes.
  query = AskToClose(r, s.pid(), wizard, "the close box");
  r.Equal("close box raises no cancel request", 0, TagOf(Named(wizard, "CancelButton")));
  query.Close();
  ExpectResumed(r, "confirmation's close box", query, wizard, page2);

  // The system menu's Close (as Alt+F4) asks the same way.
  query = AskToClose(r, s.pid(), wizard, "the system menu");
  r.Equal("system menu raises no cancel request", 0, TagOf(Named(wizard, "CancelButton")));
  Named(query, "NextButton").Click();
  ExpectResumed(r, "Resume after the system menu", query, wizard, page2);

  // Exit Setup: the close chain ends the program; the temporary files go, the destination stays.
  query = AskToClose(r, s.pid(), wizard, "the close box");
  Named(query, "CancelButton").Click();
  r.ExpectExit("Exit Setup ends the program", s.app(), 0);
  r.WaitTrue("temporary files removed", [&] { return s.temp().List().empty(); }, "(empty)",
             [&] { return s.temp().Describe(); });
  r.Check("destination made on leaving Select Components stays", fs::is_directory(destination));
}

}  // namespace wizard_test
