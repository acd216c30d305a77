#pragma once
// The two things the uninstaller does to the disk: delete one listed file, remove one empty
// folder. Nothing here ever removes a folder with something in it.
//
// Both are judged again at the moment of deletion, on the handle that deletes: the path is
// opened without following a final reparse point, the handle's real place must lie inside the
// installation's (a link made after the question, or a folder swapped for one, is caught), and
// the deletion goes through that same handle, so the name cannot be redirected in between.

#include <cstdint>
#include <string>

#include "uninstall/windows_path.hpp"

namespace orvex::uninstall {

enum class FileRemoval {
  Removed,
  AlreadyGone,  // nothing there, or its folder is gone: not an error
  IsFolder,     // a folder stands there: left for the empty-folder pass
  Elsewhere,    // it is a link, or really lies outside `real_root`: left alone
  Unjudged,     // where it really lies cannot be told: left alone, a failure
  Failed,
};

struct FileRemovalResult {
  FileRemoval outcome;
  std::uint32_t error = 0;  // the Windows error of a failure
};

// Deletes the file when it really lies inside `real_root` (the installation's or the Programs
// folder's real place). A read-only file is made writable first (installed files may carry the
// attribute from the archive); it gets the attribute back when it still cannot be deleted.
FileRemovalResult RemoveListedFile(const WinPath& path, const WinPath& real_root);

// Removes the folder when it is empty, no link, and really inside `real_root`.
bool RemoveEmptyFolder(const WinPath& path, const WinPath& real_root);

}  // namespace orvex::uninstall
