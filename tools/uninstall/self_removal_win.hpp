#pragma once
// A running program cannot delete its own file on Windows. The uninstaller therefore copies
// itself into the temporary folder and starts the copy with the finishing switch:
//
//   <copy> /finish <handle> "<path of UnInstall.exe>"
//
// <handle> is an inherited handle to the original process. The copy waits until that process
// has ended, deletes UnInstall.exe (only when it is byte for byte the copy itself, so the switch
// cannot be used to delete any other file), removes the installation folder if that left it
// empty, and asks Windows to delete the copy at the next restart (MoveFileExA with
// MOVEFILE_DELAY_UNTIL_REBOOT; where that is not allowed, one file stays in the temporary
// folder). UnInstall.dat is deleted by the original before it starts the copy.

#include <string>

namespace orvex::uninstall {

inline constexpr const char* kFinishSwitch = "/finish";

// Starts the copy. When that fails, UnInstall.exe and its folder are marked for deletion at the
// next restart instead. Call last, just before the program ends.
void StartSelfRemoval(const std::string& own_exe);

// The copy's work; returns its exit code (0 when UnInstall.exe is gone).
int RunFinishStep(const std::string& handle_text, const std::string& original_exe);

}  // namespace orvex::uninstall
