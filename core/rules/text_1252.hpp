#pragma once
// Case-insensitive comparison of file names held as Windows-1252 bytes, the way the file system
// compares them: ASCII letters and the accented letters of the code page fold to one case.

#include <string>
#include <string_view>

namespace orvex::rules {

// The lower-case form of one Windows-1252 byte; bytes without a case come back unchanged.
char FoldCase1252(char c);

// The whole text folded with FoldCase1252.
std::string Lowercase1252(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace orvex::rules
