#pragma once
// Tells the path rules how the system's ANSI code page divides bytes into characters.

namespace orvex::uninstall {

// Once at start, before any path is read: a double-byte ANSI code page (Japanese, Chinese,
// Korean) is walked with the system's own lead bytes; any other keeps the single-byte rules.
void UseSystemAnsiCodePage();

}  // namespace orvex::uninstall
