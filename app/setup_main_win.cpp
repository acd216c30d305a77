// setup.exe: names the application, creates the eight windows in their order and runs the
// message loop. The first window, the preparation window, does the whole start-up while it is
// created and is the main window: closing it ends the program.
#include <windows.h>

#include "about/About_SRC.hpp"
#include "app/MainSRC.hpp"
#include "app/SetupSRC.hpp"
#include "app/dll_search_win.hpp"
#include "music/ChangeMusic_SRC.hpp"
#include "nfo/NFOView_SRC.hpp"
#include "session/program_end.hpp"
#include "wizard/ChooseDir.hpp"
#include "wizard/ExitForm.hpp"
#include "wizard/SettingsSRC.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  RestrictDllSearchToSystemFolder();
  ui::Application& app = ui::Application::Get();
  app.SetTitle("Setup");
  // Each window reads ReleaseInfo in its creation handler, so the order matters.
  Setup = &app.CreateForm<TSetup>();
  Main = &app.CreateForm<TMain>();
  ProgramBackdrop = Main;
  Settings = &app.CreateForm<TSettings>();
  ExitQuery = &app.CreateForm<TExitQuery>();
  Browse = &app.CreateForm<TBrowse>();
  NFOView = &app.CreateForm<TNFOView>();
  About = &app.CreateForm<TAbout>();
  ChangeMusicForm = &app.CreateForm<TChangeMusicForm>();
  app.Run();
  return 0;
}
