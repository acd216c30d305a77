// The demo release's game: shows one message box, so that a test (or a person) starting the
// installed shortcut can see that the right program runs.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxA(nullptr, "Demo game", "Orvex Demo Quest", MB_OK | MB_ICONINFORMATION);
  return 0;
}
