// The wizard's end-to-end scenarios; each starts setup.exe in a folder of its own.
#pragma once

#include <filesystem>

#include "wizard_session_win.hpp"

namespace wizard_test {

// Every page forward and back with its texts, the summary, the check boxes, the side picture,
// then Cancel and Exit Setup from the Copying Files page.
void Pages(Report& r, const std::filesystem::path& dir);
// The chooser (opened, changed, cancelled, reopened; folder list, drive picker, network button)
// and the destination on Next: empty, existing, nested.
void Destination(Report& r, const std::filesystem::path& dir);
// The disk-space figures for a DiskSpace that is missing, written without its space, too large.
void DiskSpaceMissing(Report& r, const std::filesystem::path& dir);
void DiskSpaceWithoutSpace(Report& r, const std::filesystem::path& dir);
void DiskSpaceTooLarge(Report& r, const std::filesystem::path& dir);
// Cancel then Resume on each page, Escape and Enter in the confirmation, its close box, the
// wizard's close box, and Exit Setup ending the program.
void Exit(Report& r, const std::filesystem::path& dir);

}  // namespace wizard_test
