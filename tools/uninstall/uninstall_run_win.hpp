#pragma once
// One uninstall: read UnInstall.dat, ask, remove, report, and hand over to the self-removal.

namespace orvex::uninstall {

// Returns the program's exit code (uninstall/exit_codes.hpp).
int RunUninstall();

}  // namespace orvex::uninstall
