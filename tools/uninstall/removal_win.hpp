#pragma once
// The two things the uninstaller does to the disk: delete one listed file, remove one empty
// folder. Nothing here ever removes a folder with something in it.

#include <cstdint>
#include <string>

namespace orvex::uninstall {

enum class FileRemoval {
  Removed,
  AlreadyGone,  // nothing there, or its folder is gone: not an error
  IsFolder,     // a folder stands there: left for the empty-folder pass
  Failed,
};

struct FileRemovalResult {
  FileRemoval outcome;
  std::uint32_t error = 0;  // the Windows error of a failure
};

// Deletes the file. A read-only file is made writable first (installed files may carry the
// attribute from the archive); it gets the attribute back when it still cannot be deleted.
FileRemovalResult RemoveListedFile(const std::string& path);

// RemoveDirectoryA, which removes only an empty folder.
bool RemoveEmptyFolder(const std::string& path);

}  // namespace orvex::uninstall
