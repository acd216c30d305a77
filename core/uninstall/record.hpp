#pragma once
// Reading UnInstall.dat: ANSI text, one absolute path per line, every line ended by CR LF. A lone
// LF also ends a line (an edited record), and a last line without an ending still counts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::uninstall {

struct RecordLine {
  std::size_t number;  // 1-based, for the report
  std::string text;    // without its line ending; may be empty
};

// The record's lines in order, empty ones included (the uninstaller reports them); nothing
// after the last line ending.
std::vector<RecordLine> SplitRecord(std::string_view bytes);

}  // namespace orvex::uninstall
