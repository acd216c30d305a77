#pragma once
// Text for DOS viewers: UTF-8 (as the NFO art is written in the source) to the IBM PC character
// set, code page 437, in which NFO files are stored.

#include <optional>
#include <string>
#include <string_view>

namespace orvex::demo {

// Each character's CP437 byte; nothing when the text is not valid UTF-8 or holds a character
// the code page lacks. Bytes 0..127 pass unchanged (ESC included).
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

// The number of characters a UTF-8 text shows (code points; no combining marks are used).
std::size_t Utf8Length(std::string_view utf8);

}  // namespace orvex::demo
