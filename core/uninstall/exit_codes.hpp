#pragma once
// UnInstall.exe's exit codes, for scripts and tests.

namespace orvex::uninstall {

enum ExitCode : int {
  kExitRemoved = 0,        // everything the record names below the installation is gone
  kExitDeclined = 1,       // the user answered No: nothing was changed
  kExitNoRecord = 2,       // UnInstall.dat missing or unreadable, or no usable own path: nothing changed
  kExitIncomplete = 3,     // some files could not be removed: UnInstall.exe and the record kept
  kExitUsage = 4,          // started with arguments it does not take: nothing changed
};

}  // namespace orvex::uninstall
