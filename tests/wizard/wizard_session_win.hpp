// One run of setup.exe for the wizard's tests: a setup program with a payload made here (so each
// scenario chooses its own setup.ini), a temporary folder of its own, and the wizard found once
// the preparation window has handed over. Plus small readers of what the wizard shows.
#pragma once

#include <filesystem>
#include <string>

#include "driver.hpp"
#include "temp_folder_win.hpp"

namespace wizard_test {

using namespace orvex::driver;

struct Release {
  std::string game = "Orvex Wizard Game";
  std::string publisher = "Orvex Wizard Soft";
  std::string disk_space = "1 MB";  // empty: setup.ini has no DiskSpace key at all
};

// The default destination of a release: "C:\" + publisher + "\" + game.
std::string DefaultDestination(const Release& release);

class Session {
 public:
  // Writes setup.exe with release's payload into dir and makes dir/temp the temporary folder.
  Session(Report& r, const std::filesystem::path& dir, const Release& release);
  // Starts the program; false when it did not start.
  bool Start();
  // Waits until the wizard is shown (after the preparation window's gauge).
  Window WaitWizard();

  DWORD pid() const { return app_.pid(); }
  Process& app() { return app_; }
  const startup_test::TempFolder& temp() const { return temp_; }
  const Release& release() const { return release_; }

 private:
  Report& r_;
  Release release_;
  std::filesystem::path exe_;
  startup_test::TempFolder temp_;
  Process app_;
};

// The form of process pid named name ("Settings", "ExitQuery", "Browse"), or null.
Window Form(DWORD pid, const std::string& name);
Window Named(Window form, const std::string& name);
// Waits until form `name` is visible (or hidden), and returns it.
Window WaitShown(DWORD pid, const std::string& name, Duration timeout = kDefaultTimeout);
bool WaitHidden(Window form, Duration timeout = kDefaultTimeout);
// The first visible message box of the process.
Window WaitMessageBox(DWORD pid, Duration timeout = kDefaultTimeout);
bool PressButton(Window box, const std::string& caption);

// The Tag a control of the program keeps (its window's user data).
int TagOf(Window control);
// A label's font colour (COLORREF) and weight (FW_NORMAL, FW_BOLD), as the window library reports them.
COLORREF FontColorOf(Window control);
int FontWeightOf(Window control);

// The page the wizard shows: its caption and which of its page panels are visible.
std::string PanelsShown(Window wizard);

// A memo's lines (its text split at CR LF; a final CR LF ends the last line).
std::vector<std::string> LinesOf(const std::string& text);

// The free space of a drive as the wizard writes it ("123 MB"), from the driver's side.
std::string FreeSpaceText(char drive);
long long FigureOf(const std::string& text);  // "123 MB" gives 123, else -1

// How a scenario ends: Cancel on the wizard, Exit Setup in the confirmation, the program gone.
void ExitSetup(Report& r, Session& s, Window wizard);

}  // namespace wizard_test
