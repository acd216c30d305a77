#pragma once
// Path text rules of the installer. Paths are Windows paths held as ANSI bytes; "\" separates,
// and ":" ends a drive prefix. A directory that ends in "\" has file names appended directly.

#include <string>
#include <string_view>

namespace orvex::rules {

// The text after the last "\" or ":" (the whole path when it has neither).
std::string_view FileNamePart(std::string_view path);

// The path up to and including its last "\" or ":" (empty when it has neither): the directory
// a file lives in, still ending in its separator.
std::string_view DirectoryPart(std::string_view path);

// dir unchanged when it already ends in "\", else dir + "\". An empty dir gives "\".
std::string WithTrailingBackslash(std::string_view dir);

// path with its extension (from the last "." of the file-name part on) replaced by ext, or with
// ext appended when the file-name part has no ".".
std::string ChangeFileExt(std::string_view path, std::string_view ext);

}  // namespace orvex::rules
