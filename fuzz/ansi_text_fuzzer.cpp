// The NFO view's text model on arbitrary bytes: line splitting, the escape reader over every
// line (colour state carried from line to line), page markers in and out, and the scroll
// arithmetic for a geometry taken from the input. Besides the sanitizers it checks what the view
// relies on: lines hold no line ending or NUL, runs are pieces of their line laid out without
// gaps, markers come out exactly as they went in, and every position stays in its range.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "ansi/escape_reader.hpp"
#include "ansi/page_markers.hpp"
#include "ansi/scroll.hpp"
#include "ansi/text_lines.hpp"

namespace {

using namespace orvex::ansi;

class CheckingSink final : public AnsiRunSink {
 public:
  explicit CheckingSink(std::string_view line) : line_(line) {}
  void DrawRun(const AnsiRun& run) override {
    // A run borrows its text from the line, after the previous run, and starts where it ended.
    FUZZ_CHECK(!run.Text.empty());
    FUZZ_CHECK(run.Text.data() >= line_.data() && run.Text.data() + run.Text.size() <= line_.data() + line_.size());
    FUZZ_CHECK(run.Text.data() >= end_of_last_);
    FUZZ_CHECK(run.Column == next_column_);
    end_of_last_ = run.Text.data() + run.Text.size();
    next_column_ += static_cast<int>(run.Text.size());
  }
  int cells() const { return next_column_; }

 private:
  std::string_view line_;
  const char* end_of_last_ = nullptr;
  int next_column_ = 0;
};

void check_in_range(ScrollPosition p, const ScrollMetrics& m) {
  FUZZ_CHECK(p.HorzPos >= 0 && p.HorzPos <= m.HorzMax);
  FUZZ_CHECK(p.VertPos >= 0 && p.VertPos <= m.VertMax);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ViewGeometry geometry;
  geometry.ClientWidth = input.ConsumeIntegralInRange(-10, 5000);
  geometry.ClientHeight = input.ConsumeIntegralInRange(-10, 5000);
  geometry.CharWidth = input.ConsumeIntegralInRange(-2, 40);
  geometry.LineHeight = input.ConsumeIntegralInRange(-2, 60);
  geometry.SingleBorder = input.ConsumeBool();
  const int scroll_axis = input.ConsumeIntegralInRange(-1, 2);
  const int scroll_code = input.ConsumeIntegralInRange(-1, 9);
  const int thumb = input.ConsumeIntegral<int>();
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  TextLines lines = SplitLines(bytes);
  std::size_t text_bytes = 0;
  for (const std::string& line : lines) {
    FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    text_bytes += line.size();
  }
  FUZZ_CHECK(text_bytes <= bytes.size());

  AnsiReader reader;
  const ViewColours colours;
  for (const std::string& line : lines) {
    CheckingSink sink(line);
    reader.DrawAnsiLine(line, colours, sink);
    FUZZ_CHECK(static_cast<std::size_t>(sink.cells()) <= line.size());
  }

  // Markers in and out give the text back, unless a line of its own looks like a marker.
  bool has_lead = false;
  for (const std::string& line : lines) has_lead |= line.find(kPageMarkerLead) != std::string::npos;
  const TextLines before = lines;
  const int pages = InsertPageMarkers(lines);
  // A marker before every 44 lines, and one more that ends the text after a full page.
  const int expected_pages = static_cast<int>(before.size() / kLinesPerPage) + 1;
  FUZZ_CHECK(pages == expected_pages);
  FUZZ_CHECK(lines.size() == before.size() + static_cast<std::size_t>(pages));
  const int removed = RemovePageMarkers(lines);
  FUZZ_CHECK(has_lead || (removed == pages && lines == before));

  geometry.MaxLineLength = MaxLineLength(before);
  geometry.LineCount = before.size();
  const ScrollMetrics metrics = UpdateMetrics(geometry);
  FUZZ_CHECK(metrics.VisibleCols >= 0 && metrics.VisibleRows >= 0 && metrics.HorzMax >= 0 && metrics.VertMax >= 0);
  const ScrollPosition start = ScrollTo(thumb, thumb / 3, metrics);
  check_in_range(start, metrics);
  const ScrollPosition moved = ScrollCommand(scroll_axis, scroll_code, thumb, start, metrics);
  check_in_range(moved, metrics);
  const VisibleLines visible = VisibleLineRange(moved, metrics, before.size());
  FUZZ_CHECK(visible.Count == 0 || visible.First + visible.Count <= before.size());
  FUZZ_CHECK(visible.Count <= static_cast<std::size_t>(metrics.VisibleRows > 0 ? metrics.VisibleRows : 0));
  return 0;
}
