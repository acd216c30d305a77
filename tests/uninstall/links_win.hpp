#pragma once
// Links for the uninstaller's tests: a folder link (a junction, a symbolic link, or under Wine a
// Unix symbolic link inside the prefix) and a file link, made by whichever way the system allows.

#include <string>

namespace orvex::uninstall_test {

struct LinkResult {
  bool made = false;
  std::string how;  // the way that worked, or why none did (each way's failure)
};

// A link at `link` (which must not exist) to the existing `target`, checked by looking at
// `probe_name` inside the target through it (for a folder) or at the target's text (for a file).
LinkResult MakeFolderLink(const std::string& link, const std::string& target, const std::string& probe_name);
LinkResult MakeFileLink(const std::string& link, const std::string& target);
// Removes the link itself, never what it leads to; true when it is gone.
bool RemoveLink(const std::string& link);

}  // namespace orvex::uninstall_test
