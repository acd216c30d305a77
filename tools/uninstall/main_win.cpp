// UnInstall.exe: removes the installation named by UnInstall.dat in its own folder, after asking.
// It takes no arguments; "/finish" is used only by its own temporary copy (self_removal_win.hpp).
#include <windows.h>
#include <objbase.h>

#include <cstdlib>
#include <string>

#include "app/dll_search_win.hpp"
#include "self_removal_win.hpp"
#include "system_code_page_win.hpp"
#include "uninstall/exit_codes.hpp"
#include "uninstall_run_win.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace orvex::uninstall;
  // Before anything else loads: the finishing copy runs from %TEMP%, where anyone can leave a DLL.
  RestrictDllSearchToSystemFolder();
  UseSystemAnsiCodePage();
  if (__argc == 4 && lstrcmpiA(__argv[1], kFinishSwitch) == 0) {
    return RunFinishStep(__argv[2], __argv[3]);
  }
  if (__argc != 1) {
    MessageBoxA(nullptr, "UnInstall takes no arguments.\rNothing was removed.", "UnInstall",
                MB_OK | MB_ICONERROR);
    return kExitUsage;
  }
  // The shell's link object reads the listed shortcuts' targets.
  const bool com = SUCCEEDED(CoInitialize(nullptr));
  const int code = RunUninstall();
  if (com) CoUninitialize();
  return code;
}
