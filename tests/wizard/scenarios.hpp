// The wizard's end-to-end scenarios; each starts setup.exe in a folder of its own.
#pragma once

#include <filesystem>

#include "wizard_session_win.hpp"

namespace wizard_test {

// The pages, each from Welcome in a fresh setup.exe: Welcome with the NFO and music windows;
// Select Components with its figures and check boxes; the summary, rebuilt after a new
// destination; Back and Next through every page to Copying Files.
void PagesWelcome(Report& r, const std::filesystem::path& dir);
void PagesSelectComponents(Report& r, const std::filesystem::path& dir);
void PagesSummary(Report& r, const std::filesystem::path& dir);
void PagesBackAndForth(Report& r, const std::filesystem::path& dir);
// The destination, each from Select Components in a fresh setup.exe: the chooser as it opens;
// changed and cancelled; its folder list (and a relative destination); its drive picker; a
// destination Next refuses (empty, blocked by a file); one it takes (existing, nested).
void DestinationChooserOpens(Report& r, const std::filesystem::path& dir);
void DestinationChooserCancelled(Report& r, const std::filesystem::path& dir);
void DestinationFolderList(Report& r, const std::filesystem::path& dir);
void DestinationDrives(Report& r, const std::filesystem::path& dir);
void DestinationRefused(Report& r, const std::filesystem::path& dir);
void DestinationMade(Report& r, const std::filesystem::path& dir);
// The disk-space figures for a DiskSpace that is missing, written without its space, too large.
void DiskSpaceMissing(Report& r, const std::filesystem::path& dir);
void DiskSpaceWithoutSpace(Report& r, const std::filesystem::path& dir);
void DiskSpaceTooLarge(Report& r, const std::filesystem::path& dir);
// Cancel then Resume on each page, Escape and Enter in the confirmation, its close box, the
// wizard's close box, and Exit Setup ending the program.
void Exit(Report& r, const std::filesystem::path& dir);

}  // namespace wizard_test
