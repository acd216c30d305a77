#pragma once
// The folders the uninstaller tries to remove once the files are gone: each one that a removed
// (or already missing) entry lay in, and each folder between it and its stop folder, deepest
// first so that a folder is tried after everything below it. A folder is only ever removed when
// it is empty (never recursively): a user's own file keeps its folder, and the folders above it.

#include <vector>

#include "uninstall/windows_path.hpp"

namespace orvex::uninstall {

struct HandledEntry {
  WinPath path;
  WinPath stop_folder;     // not tried itself, nor anything above it
  bool is_folder = false;  // a listed folder is tried itself as well
};

// Each folder once (case ignored), deepest first; folders of equal depth in the order of their
// folded text, so the order does not depend on the record's.
std::vector<WinPath> FoldersToTry(const std::vector<HandledEntry>& handled);

}  // namespace orvex::uninstall
