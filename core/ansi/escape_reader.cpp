#include "ansi/escape_reader.hpp"

#include <array>
#include <cstddef>
#include <utility>

namespace orvex::ansi {
namespace {

constexpr char kEscape = 27;
constexpr char kShiftOut = 14;  // ends the text of a music sequence

// A sequence holds at most this many parameters; more ";" are left in the line.
constexpr int kParameterSlots = 21;
// The value of a parameter slot that was not given. A parameter written as 255 (or 511, ...)
// reads as absent too: values are kept as one byte.
constexpr unsigned char kAbsent = 255;
// Only this many leading digits of a parameter count; further digits are dropped.
constexpr int kSignificantDigits = 5;

// Removing n characters from the front removes the rest when it is shorter.
void RemoveFront(std::string_view& rest, std::size_t n) {
  rest.remove_prefix(n < rest.size() ? n : rest.size());
}

// Sequences are matched without regard to case, in ASCII only.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Removes all leading decimal digits; the value is the first five of them as a number, modulo
// 256 (so 287 reads as 31 and 000031 as 3), or 0 when there are none.
unsigned char ReadParameter(std::string_view& rest) {
  unsigned value = 0;
  int digits = 0;
  while (!rest.empty() && is_digit(rest.front())) {
    if (digits < kSignificantDigits) value = value * 10 + static_cast<unsigned>(rest.front() - '0');
    ++digits;
    rest.remove_prefix(1);
  }
  return static_cast<unsigned char>(value % 256);
}

// "ESC[M" followed by a blank, "B" or "F" starts a BBS music string that runs up to and including
// the next shift-out character. This also catches a colour command "m" directly followed by one
// of those characters: that command is then not applied.
bool StartsMusicSequence(std::string_view rest) {
  if (rest.size() < 2 || upper(rest[0]) != 'M') return false;
  const char second = upper(rest[1]);
  return second == ' ' || second == 'B' || second == 'F';
}

void skip_music_sequence(std::string_view& rest) {
  RemoveFront(rest, 2);
  const std::size_t end = rest.find(kShiftOut);
  if (end != std::string_view::npos) rest.remove_prefix(end + 1);
}

}  // namespace

void AnsiReader::DrawAnsiLine(std::string_view line, const ViewColours& view, AnsiRunSink& sink) {
  fore_ = (!line.empty() && (line.front() == ':' || line.front() == '>')) ? QuoteColor
                                                                          : view.FontColor;
  int column = 0;
  std::string_view rest = line;
  // The pending run is the text between the last sequence and the next ESC.
  while (!rest.empty()) {
    const std::size_t escape = rest.find(kEscape);
    const std::string_view run = rest.substr(0, escape);
    if (!run.empty()) {
      sink.DrawRun(AnsiRun{run, fore_, column});
      column += static_cast<int>(run.size());
    }
    if (escape == std::string_view::npos) break;
    rest.remove_prefix(escape);
    ParseEscape(rest, view);
  }
}

std::vector<AnsiRun> AnsiReader::ReadRuns(std::string_view line, const ViewColours& view) {
  struct Collect final : AnsiRunSink {
    std::vector<AnsiRun> runs;
    void DrawRun(const AnsiRun& run) override { runs.push_back(run); }
  } collect;
  DrawAnsiLine(line, view, collect);
  return std::move(collect.runs);
}

// Consumes one escape sequence (or part of one) from the front of `rest`, which starts with ESC,
// and applies it. What is removed after the final character is listed per final character below;
// an unknown sequence takes as many characters as it had parameters.
void AnsiReader::ParseEscape(std::string_view& rest, const ViewColours& view) {
  if (rest.size() < 2 || rest[1] != '[') {
    RemoveFront(rest, 2);  // ESC and the character after it; a lone ESC at the end alone
    return;
  }
  RemoveFront(rest, 2);

  if (StartsMusicSequence(rest)) {
    skip_music_sequence(rest);
    return;
  }

  std::array<unsigned char, kParameterSlots> params;
  params.fill(kAbsent);
  int count = 0;
  params[count++] = ReadParameter(rest);
  while (!rest.empty() && rest.front() == ';' && count < kParameterSlots) {
    RemoveFront(rest, 1);
    params[count++] = ReadParameter(rest);
  }

  if (rest.empty()) return;
  const std::size_t k = static_cast<std::size_t>(count);
  switch (upper(rest.front())) {
    case 'M':  // select graphic rendition
      ApplyColourCommand(std::span(params).first(k), view);
      RemoveFront(rest, 1);
      break;
    case 'A': case 'B': case 'C': case 'D':  // cursor movement: no cursor here
    case 'F': case 'H':                      // cursor position
    case 'K':                                // erase in line
    case 'S': case 'U':                      // save, restore cursor
      RemoveFront(rest, 1);
      break;
    case 'J':  // erase display; only "2J" is taken as complete
      RemoveFront(rest, params[0] == 2 ? 1 : k);
      break;
    case '=': case '?':  // set/reset mode: the number after the mark and the final character
      RemoveFront(rest, 1);
      params[0] = ReadParameter(rest);
      RemoveFront(rest, 1);
      break;
    default:  // unknown: the final character and, per ";", one character after it
      RemoveFront(rest, k);
      break;
  }
}

// Parameter 0 always acts; the later ones act up to the first absent one.
void AnsiReader::ApplyColourCommand(std::span<const unsigned char> params, const ViewColours& view) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    const unsigned value = params[i];
    if (i > 0 && value == kAbsent) break;
    if (value == 0) {
      fore_ = view.FontColor;
      back_ = view.Color;
      bright_ = false;
    } else if (value == 1) {
      bright_ = true;
    } else if (value == 7) {
      std::swap(fore_, back_);
    } else if (value >= 30 && value <= 37) {
      fore_ = (bright_ ? BrightColors : NormalColors)[value - 30];
    } else if (value >= 40 && value <= 47) {
      back_ = NormalColors[value - 40];
    }
    // 2 to 6 and 8 (dim, italic, underline, blink, hidden) and all else: no effect
  }
}

}  // namespace orvex::ansi
