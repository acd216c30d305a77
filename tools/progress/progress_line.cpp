#include "progress_line.hpp"

#include <cinttypes>

namespace orvex::progress {
namespace {

// "999 B", "12.3 KiB", "45.0 MiB", "1.25 GiB".
std::string BytesText(std::uint64_t bytes) {
  char text[32];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%" PRIu64 " B", bytes);
  } else if (bytes < 1024ull * 1024) {
    std::snprintf(text, sizeof text, "%.1f KiB", bytes / 1024.0);
  } else if (bytes < 1024ull * 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024));
  } else {
    std::snprintf(text, sizeof text, "%.2f GiB", bytes / (1024.0 * 1024 * 1024));
  }
  return text;
}

std::string duration_text(double seconds) {
  const auto s = static_cast<std::uint64_t>(seconds + 0.5);
  char text[32];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02u:%02u", s / 3600, static_cast<unsigned>(s / 60 % 60),
                  static_cast<unsigned>(s % 60));
  } else {
    std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(s / 60), static_cast<unsigned>(s % 60));
  }
  return text;
}

constexpr auto kRedrawEvery = std::chrono::milliseconds(250);
// One column short of an 80-column terminal, so the cursor never wraps.
constexpr std::size_t kWidth = 79;

}  // namespace

std::string FormatProgressLine(const ProgressState& state, std::size_t width) {
  std::string line;
  const bool known = state.total > 0;
  if (known) {
    const std::uint64_t percent = state.done >= state.total ? 100 : state.done * 100 / state.total;
    char text[8];
    std::snprintf(text, sizeof text, "%3u%%", static_cast<unsigned>(percent));
    line += std::string(text) + "   " + BytesText(state.done) + " of " + BytesText(state.total);
  } else {
    line += BytesText(state.done);
  }
  if (state.rate > 0) {
    line += "   " + BytesText(static_cast<std::uint64_t>(state.rate)) + "/s";
    if (known && state.done < state.total) line += "   " + duration_text((state.total - state.done) / state.rate) + " left";
  }
  if (!state.item.empty()) line += "   " + std::string(state.item);
  if (line.size() > width) line = line.substr(0, width >= 3 ? width - 3 : 0) + "...";
  return line;
}

ProgressLine::ProgressLine(std::FILE* out, bool enabled, Clock clock)
    : out_(out), enabled_(enabled), clock_(std::move(clock)), start_(clock_()) {}

ProgressLine::~ProgressLine() { Clear(); }

void ProgressLine::SetTotal(std::uint64_t total) { total_ = total; }

void ProgressLine::StartItem(std::string_view name, std::uint64_t size) {
  item_ = name;
  item_size_ = size;
  item_done_ = 0;
  Draw(false);
}

void ProgressLine::Advance(std::uint64_t bytes) {
  done_ += bytes;
  item_done_ += bytes;
  Draw(false);
}

void ProgressLine::Draw(bool force) {
  if (!enabled_) return;
  const auto now = clock_();
  if (!force && shown_width_ != 0 && now - last_draw_ < kRedrawEvery) return;
  last_draw_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // A rate needs a second of work behind it to mean anything.
  const double rate = seconds >= 1.0 ? done_ / seconds : 0.0;
  const ProgressState state = total_ > 0 ? ProgressState{done_, total_, rate, item_}
                                         : ProgressState{item_done_, item_size_, rate, item_};
  std::string line = FormatProgressLine(state, kWidth);
  const std::size_t width = line.size();
  if (width < shown_width_) line.append(shown_width_ - width, ' ');
  shown_width_ = width;
  std::fprintf(out_, "\r%s", line.c_str());
  std::fflush(out_);
}

void ProgressLine::Clear() {
  if (!enabled_ || shown_width_ == 0) return;
  std::fprintf(out_, "\r%s\r", std::string(shown_width_, ' ').c_str());
  std::fflush(out_);
  shown_width_ = 0;
}

}  // namespace orvex::progress
