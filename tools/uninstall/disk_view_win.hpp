#pragma once
// The file system's answers to the removal plan: long names for 8.3 names, and where a folder
// really is once junctions and symbolic links are followed.

#include <optional>

#include "uninstall/removal_plan.hpp"

namespace orvex::uninstall {

class WindowsDisk final : public DiskView {
 public:
  // GetLongPathNameA of the deepest part of the path that exists.
  WinPath LongForm(const WinPath& path) const override;
  // GetFinalPathNameByHandleA of the file or folder opened with its links followed. Where the
  // system lacks that function (Windows XP), a path with a reparse point on its way has no
  // known place, and any other is where its long form says.
  Location Locate(const WinPath& path) const override;
};

// Where an open file or folder really is: GetFinalPathNameByHandleA, or where that function is
// missing (Windows XP) the long form of `path` when no reparse point lies on its way. Nothing when
// that cannot be told.
std::optional<WinPath> HandlePlace(void* handle, const WinPath& path);

}  // namespace orvex::uninstall
