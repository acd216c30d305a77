#pragma once
// The demo release's NFO file: block-letter logo, boxed sections and shaded rules, coloured with
// ANSI sequences, stored in code page 437 with CR LF line ends.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::demo {

struct NfoFacts {
  std::string game_name;
  std::string publisher;
  std::string disk_space;  // "7 MB"
  std::string game_exe;
  std::size_t file_count = 0;
  std::array<std::string, 3> tune_authors;
};

// Lines fit 78 columns, so an 80-column DOS viewer shows them whole (and the installer's NFO
// window, whose scroll bar leaves 79). Every line starts by setting its colours in full, with
// the bold flag: viewers that draw only some lines (scrolled views) carry no state across lines.
inline constexpr std::size_t kNfoWidth = 78;

// The lines as UTF-8 with their escape sequences, before conversion.
std::vector<std::string> NfoLines(const NfoFacts& facts);

// The file's bytes: NfoLines in code page 437, each ended by CR LF.
std::string RenderNfo(const NfoFacts& facts);

// Characters a line shows: its UTF-8 characters less its escape sequences.
std::size_t VisibleWidth(std::string_view line);

}  // namespace orvex::demo
