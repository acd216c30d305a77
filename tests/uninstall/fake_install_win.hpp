#pragma once
// Files and folders for the uninstaller's end-to-end test: a fake installation made in the Wine
// prefix (never in a real profile), read back as a sorted listing.

#include <string>
#include <vector>

namespace orvex::uninstall_test {

// Creates the file (and its missing folders) holding `text`.
bool WriteFile(const std::string& path, const std::string& text);
bool Exists(const std::string& path);
// A real shell shortcut (.lnk) to `target`, its folders made; COM must be started on the thread.
bool WriteShortcut(const std::string& path, const std::string& target);
// Deletes a file or a whole folder tree, read-only files included; true when nothing is left.
bool RemoveTree(const std::string& path);
// Every file and folder below root, as relative paths sorted; folders end in "\".
std::vector<std::string> Listing(const std::string& root);

// The shell's Programs folder (CSIDL_PROGRAMS), and the registry's "Start Menu" shell folder,
// from which the installer names its shortcuts in UnInstall.dat.
std::string ShellProgramsFolder();
std::string RegistryStartMenu();

}  // namespace orvex::uninstall_test
