#include "app/dll_search_win.hpp"

#include <windows.h>

void RestrictDllSearchToSystemFolder() {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  // SetDefaultDllDirectories exists from Windows 8 (and on 7 with update KB2533623): look it up,
  // so that the program still starts where it is missing.
  using SetDefaultDllDirectoriesProc = BOOL(WINAPI*)(DWORD);
  const auto set_default = reinterpret_cast<SetDefaultDllDirectoriesProc>(
      reinterpret_cast<void*>(kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr));
  constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
  if (set_default && set_default(kSearchSystem32)) return;
  // Older systems: at least take the current folder out of the search.
  using SetDllDirectoryProc = BOOL(WINAPI*)(LPCSTR);
  const auto set_directory = reinterpret_cast<SetDllDirectoryProc>(
      reinterpret_cast<void*>(kernel ? GetProcAddress(kernel, "SetDllDirectoryA") : nullptr));
  if (set_directory) set_directory("");
}
