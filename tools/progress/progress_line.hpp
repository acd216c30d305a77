#pragma once
// The tools' progress line on standard error: bytes done, percent, rate and time left of the
// current job, redrawn in place a few times a second while a terminal shows it, and nothing at
// all when standard error is a file or a pipe (or the user asked for quiet).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace orvex::progress {

// What one drawing of the line shows.
struct ProgressState {
  std::uint64_t done = 0;   // bytes
  std::uint64_t total = 0;  // bytes; 0: unknown, no percent or time left
  double rate = 0;          // bytes a second; 0: not known yet
  std::string_view item;    // what is being worked on, e.g. a file name
};

// "  45%   45.0 MiB of 100.0 MiB   12.5 MiB/s   0:04 left   data\level1.dat", cut to `width`
// columns.
std::string FormatProgressLine(const ProgressState& state, std::size_t width);

class ProgressLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Draws on `out` only when `enabled`; see StderrShowsProgress.
  ProgressLine(std::FILE* out, bool enabled, Clock clock = std::chrono::steady_clock::now);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // The job's size. Without one (an archive read front to back does not know its size ahead),
  // the line shows the current item's bytes, percent and time left, at the job's rate.
  void SetTotal(std::uint64_t total);
  void StartItem(std::string_view name, std::uint64_t size = 0);
  void Advance(std::uint64_t bytes);
  // Wipes the line: call before printing anything else on the terminal.
  void Clear();

 private:
  void Draw(bool force);

  std::FILE* out_;
  bool enabled_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_draw_{};
  std::uint64_t total_ = 0, done_ = 0, item_size_ = 0, item_done_ = 0;
  std::string item_;
  std::size_t shown_width_ = 0;
};

// Whether a progress line belongs on standard error: it is a terminal and `quiet` is off.
bool StderrShowsProgress(bool quiet);

}  // namespace orvex::progress
