// The text model of the NFO view: a list of raw lines, escape sequences included, exactly as
// read (no character-set conversion).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::ansi {

using TextLines = std::vector<std::string>;

// Splits text into lines. A line ends at CR, LF or the pair CR LF; a last line without an ending
// still counts, an ending at the very end adds no empty line; a NUL byte ends the text and
// nothing after it is read.
TextLines SplitLines(std::string_view bytes);

// Length of the longest line in bytes, escape sequences included; 0 for no lines. It sizes the
// horizontal scroll range.
std::size_t MaxLineLength(const TextLines& lines);

struct LoadedText {
  bool ok = false;
  TextLines lines;    // empty unless ok
  std::string error;  // why the file could not be read, unless ok
};

// Reads a whole file and splits it with SplitLines.
LoadedText LoadLinesFromFile(const std::filesystem::path& path);

// The view's message when a file cannot be loaded (the backquote is its own spelling).
inline constexpr std::string_view kCantLoadDocument = "Can`t load document from file !";

}  // namespace orvex::ansi
