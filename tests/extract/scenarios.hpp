// The installation run's end-to-end scenarios; each starts setup.exe in folders of its own.
#pragma once

#include <filesystem>

#include "install_session_win.hpp"

namespace extract_test {

// A three-volume release installed completely: every file, UnInstall.dat byte for byte, both
// shortcuts read back, the uninstaller copied, the success text and the bars, the temporary
// folder clean; then UnInstall.exe run from the destination leaves only the user's own file.
void FullInstall(Report& r, const std::filesystem::path& dir);
// A solid release at the strongest level, as the packager makes by default, in two volumes: the
// file bar stays within 0..100 and only rises within an entry, every file and UnInstall.dat right.
void SolidStrongest(Report& r, const std::filesystem::path& dir);
// Cancel while an entry is being extracted: the extraction waits under the exit confirmation;
// Resume lets it finish successfully, Exit Setup ends it as aborted with nothing finished.
void CancelResume(Report& r, const std::filesystem::path& dir);
void CancelExit(Report& r, const std::filesystem::path& dir);
// Cancel answered while the volumes are counted, with Exit Setup: the extraction never starts.
void ExitWhileCounting(Report& r, const std::filesystem::path& dir);
// Releases that cannot be installed, each with the messages the user sees, in order.
void Failures(Report& r, const std::filesystem::path& dir);
// The extractor's file cannot be loaded any more when the installation starts.
void EngineUnloadable(Report& r, const std::filesystem::path& dir);
// A destination on a drive too small for the release.
void DiskFull(Report& r, const std::filesystem::path& dir);
// The three other combinations of Start Menu Shortcut and Uninstall Support.
void CheckBoxes(Report& r, const std::filesystem::path& dir);
// UnInstall.dat cannot be created: the error report, the wizard left waiting for Cancel.
void RecordUncreatable(Report& r, const std::filesystem::path& dir);
// A file the release marks read-only is installed so, with its recorded time; a second
// installation into the same folder cannot overwrite it; the uninstaller still removes it.
void ReadOnlyFiles(Report& r, const std::filesystem::path& dir);
// A release installed from a folder with a non-ASCII name, from one whose path has over 200
// characters, and from one nothing can be written to: each installs completely and leaves
// nothing in the temporary folder nor beside setup.exe.
void ReleaseFolders(Report& r, const std::filesystem::path& dir);
// setup.exe killed at ten moments of the copy (entry starts, inside large entries, between
// volumes): no file under its final name is ever incomplete, the temporary folder and the
// destination hold only what the killed program had made, and the next installation completes.
void InterruptedInstalls(Report& r, const std::filesystem::path& dir);
// A second and a third installation over the installed release: unchanged, with files the user
// changed, with a file the user made read-only.
void RepeatedInstalls(Report& r, const std::filesystem::path& dir);

// The release prepared by tests/large/large_release.sh (ORVEX_LARGE_RELEASE names its folder:
// volumes of 2 GiB, entries of 4.5 and 2.5 GiB, a manifest of sizes and CRCs): every file whole,
// UnInstall.dat right, the file bar sensible throughout. Without the folder it skips.
void LargeRelease(Report& r, const std::filesystem::path& dir);

}  // namespace extract_test
