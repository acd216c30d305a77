// Stand-in uninstaller of the demo release. It removes nothing: it only says what it is, so that
// nobody mistakes it for the real uninstaller.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxA(nullptr,
              "This is a stand-in for the uninstaller of the demo release.\r"
              "It removes nothing.",
              "UnInstall (stub)", MB_OK | MB_ICONINFORMATION);
  return 0;
}
