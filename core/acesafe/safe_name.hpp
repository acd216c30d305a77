// Decides whether an archive entry name may be written below an extraction directory.
//
// Archive names are attacker-controlled: a name must never reach outside the destination,
// address a device, or create a file that Windows would silently rename. The rule is strict
// and the same on every platform, so an archive that extracts on Linux also extracts safely on
// Windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex::ace {

// Why a name was refused; `safe` when it may be used.
enum class NameVerdict {
  Safe,
  Empty,                  // nothing left after dropping "." components
  Absolute,               // starts with a separator
  UncOrDevicePath,     // starts with two separators: \\server, \\?\, \\.\ //x
  DriveOrColon,         // a ":" anywhere: drive letters, alternate data streams
  DotDot,                // a ".." component
  ReservedDevice,        // CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$ (any extension)
  TrailingDotOrSpace,  // a component ending in "." or " " (Windows strips them)
  ControlCharacter,      // a byte below 0x20 (NUL included) or 0x7F
  ForbiddenCharacter,    // one of < > " | ? *
};

struct SafeName {
  NameVerdict verdict = NameVerdict::Empty;
  // The path components in order, "." components dropped; empty unless verdict is safe.
  std::vector<std::string> components;

  bool ok() const { return verdict == NameVerdict::Safe; }
};

// Checks a stored entry name; both "\" and "/" separate components.
SafeName SafeNameOf(std::string_view stored);

// The components joined by `separator` (no leading or trailing separator).
std::string JoinComponents(const std::vector<std::string>& components, char separator);

// A short English description of a verdict, for messages ("contains a '..' component").
const char* describe(NameVerdict verdict);

}  // namespace orvex::ace
