#pragma once
// Where the uninstaller runs: its own path and the user's Programs folders.

#include <string>
#include <vector>

namespace orvex::uninstall {

// GetModuleFileNameA of the running program.
std::string OwnExePath();

// The Programs folder as the shell reports it (SHGetFolderPathA, CSIDL_PROGRAMS), then the
// registry's "Start Menu" shell folder + "\Programs": the installer named the shortcuts in
// UnInstall.dat by the latter, and the two may differ. Either is left out when it is unknown.
std::vector<std::string> ProgramsFolders();

}  // namespace orvex::uninstall
