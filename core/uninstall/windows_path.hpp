#pragma once
// Absolute Windows paths reduced to one comparable form, so that "is this path inside that
// folder?" is decided on whole names and cannot be fooled by spelling: "." and ".." resolved,
// "/" read as "\", doubled separators collapsed, case ignored when comparing. Text is read by
// character in the ANSI code page (ansi_code_page.hpp): on a double-byte page a trail byte 0x5C
// separates nothing and a trail byte that looks like a letter keeps its case.
//
// Only plain drive paths ("C:\...") are accepted. Everything else is refused with its cause:
// network and device paths ("\\server\share", "\\?\", "\\.\", "CON"), drive-relative and
// relative paths, alternate data streams (":" after the drive), ".." above the drive's root, and
// names that Windows itself would alter or refuse (a trailing "." or space, wildcards, control
// characters), since the file removed could then differ from the one the path seems to name.
// So is a line of MAX_PATH (260) characters or more: no ANSI file function takes it, whatever
// its ".." would shorten it to. And so is a name ending in a lead byte with no trail byte.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uninstall/ansi_code_page.hpp"

namespace orvex::uninstall {

enum class PathProblem {
  None,
  Empty,            // nothing on the line
  NotAbsolute,      // relative, rooted without a drive ("\x"), or drive-relative ("C:x")
  NetworkOrDevice,  // "\\server\share", "\\?\...", "\\.\...", or a device name such as NUL
  StreamName,       // ":" after the drive: an alternate data stream
  EscapesRoot,      // ".." above the drive's root
  BadName,          // a name Windows alters or refuses: trailing "." or space, <>"|?*, control chars
  TooLong,          // MAX_PATH characters or more, as written
};

// The longest path text the ANSI file functions take (MAX_PATH less its terminator).
inline constexpr std::size_t kMaxPathChars = 259;

struct WinPath {
  std::string drive;               // "C:" (the letter as written); "\\server\share" only for a
                                   // real place on a network (PlaceOfFinalPath)
  std::vector<std::string> parts;  // names below the root; empty for the root itself

  // "C:\a\b", or "C:\" for the root.
  std::string Text() const;
  // The folder holding this path (the root's parent is the root).
  WinPath Parent() const;
  bool IsRoot() const { return parts.empty(); }
};

struct ParsedPath {
  WinPath path;
  PathProblem problem = PathProblem::None;
  bool ok() const { return problem == PathProblem::None; }
};

ParsedPath ParseAbsolutePath(std::string_view text, const AnsiCodePage& page = SystemAnsiCodePage());

// A real place as GetFinalPathNameByHandleA gives it: "\\?\C:\..." is "C:\...", and a network
// place "\\?\UNC\server\share\..." keeps "\\server\share" as its drive, so that an installation
// on a mapped drive and its files compare in the same form. Nothing for any other form (a
// volume without a drive letter) or a text that is no plain path.
std::optional<WinPath> PlaceOfFinalPath(std::string_view text,
                                       const AnsiCodePage& page = SystemAnsiCodePage());

// The same path, compared without regard to case.
bool SamePath(const WinPath& a, const WinPath& b, const AnsiCodePage& page = SystemAnsiCodePage());
// path lies below folder (at any depth), compared name by name without regard to case; a folder
// is not inside itself, and "C:\Games\X2" is not inside "C:\Games\X".
bool IsInside(const WinPath& path, const WinPath& folder,
              const AnsiCodePage& page = SystemAnsiCodePage());

}  // namespace orvex::uninstall
