// Small helpers for reading lines through the escape reader in tests.
#pragma once

#include <string>
#include <string_view>

#include "ansi/escape_reader.hpp"

namespace orvex::ansi::test {

// The view of the NFO window: white text on black.
inline constexpr ViewColours kView{Colour{255, 255, 255}, Colour{0, 0, 0}};

// The text a line shows once its escape sequences are taken out.
inline std::string VisibleText(AnsiReader& reader, std::string_view line) {
  std::string text;
  for (const AnsiRun& run : reader.ReadRuns(line, kView)) text += run.Text;
  return text;
}

}  // namespace orvex::ansi::test
