// Reads one raw line of NFO text with its ANSI escape sequences and yields the runs of text
// to draw, each with its colour and its position in character cells.
//
// The reader knows nothing of the screen: the view hands it a sink that paints each run. Lines
// are stored with their escape sequences and read anew at every painting, so the reader keeps
// the colour state between lines: `Bright` and `BackColor` carry over from one line to the next
// in drawing order (and from one painting to the next), exactly as a terminal would leave them;
// `ForeColor` starts afresh on every line.
//
// There is no cursor: sequences that move the cursor or erase are removed and ignored, and the
// text of a line is laid out left to right as it comes. Malformed sequences never fail; the rules
// below remove some characters and reading goes on.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "ansi/colours.hpp"

namespace orvex::ansi {

// The view's own colours, which the reset command (0) returns to.
struct ViewColours {
  Colour FontColor{192, 192, 192};  // the font's colour (the view's text colour)
  Colour Color{0, 0, 0};            // the view's background colour
};

// A piece of a line between escape sequences, in one colour.
struct AnsiRun {
  std::string_view Text;  // borrowed from the line passed to DrawAnsiLine
  Colour ForeColor;       // the text colour in force when the run ended
  int Column = 0;         // first cell of the run, counting the cells of the runs before it
};

// Receives the runs of a line in order, left to right.
class AnsiRunSink {
 public:
  virtual void DrawRun(const AnsiRun& run) = 0;

 protected:
  ~AnsiRunSink() = default;
};

class AnsiReader {
 public:
  // Reads `line` and hands each non-empty run to `sink`. Every byte other than ESC (27), control
  // characters included, is text: the font has a glyph for it. The cost is linear in the line's
  // length only.
  void DrawAnsiLine(std::string_view line, const ViewColours& view, AnsiRunSink& sink);

  // Convenience for callers that want the runs as a list (tests, measuring).
  std::vector<AnsiRun> ReadRuns(std::string_view line, const ViewColours& view);

  Colour ForeColor() const { return fore_; }
  Colour BackColor() const { return back_; }
  bool Bright() const { return bright_; }

 private:
  void ParseEscape(std::string_view& rest, const ViewColours& view);
  void ApplyColourCommand(std::span<const unsigned char> params, const ViewColours& view);

  Colour fore_{};
  // Tracked and exchanged by the reverse command (7) but never painted: text is drawn on a
  // transparent background over the view's own background.
  Colour back_ = Black;
  bool bright_ = false;
};

}  // namespace orvex::ansi
