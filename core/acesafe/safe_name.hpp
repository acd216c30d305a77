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
  ReservedDevice,        // CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$, CONOUT$ (any extension)
  TrailingDotOrSpace,  // a component ending in "." or " " (Windows strips them)
  ControlCharacter,      // a byte below 0x20 (NUL included) or 0x7F
  ForbiddenCharacter,    // one of < > " | ? *
  PassesLink,            // not from the name: the path passes a link below the destination
};

struct SafeName {
  NameVerdict verdict = NameVerdict::Empty;
  // The path components in order, "." components dropped; empty unless verdict is safe.
  std::vector<std::string> components;

  bool ok() const { return verdict == NameVerdict::Safe; }
};

// Whether Windows reads a path component as a device ("NUL", "com1.txt", "NUL .txt", "LPT0"),
// whatever folder it is in. The one rule for every part of the program that judges names.
bool IsReservedDeviceName(std::string_view component);

// Checks a stored entry name; both "\" and "/" separate components.
SafeName SafeNameOf(std::string_view stored);

// The components joined by `separator` (no leading or trailing separator).
std::string JoinComponents(const std::vector<std::string>& components, char separator);

// A short English description of a verdict, for messages ("contains a '..' component").
const char* describe(NameVerdict verdict);

}  // namespace orvex::ace
