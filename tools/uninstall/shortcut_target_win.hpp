#pragma once
// What a shortcut file starts, read through the shell's link object.

#include <optional>
#include <string>

namespace orvex::uninstall {

// The target path stored in the .lnk file (as written, variables not expanded); nothing when
// the file is no shortcut the shell can read.
std::optional<std::string> ShortcutTarget(const std::string& link_path);

}  // namespace orvex::uninstall
