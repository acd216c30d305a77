// A one-line progress display on standard output, shown only when it is a terminal and
// redrawn at most ten times a second; it is wiped before any other line is printed.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace acetool {

class Progress {
 public:
  Progress();  // enabled when standard output is a terminal
  void StartItem(const std::string& name, std::uint64_t size);
  void Advance(std::uint64_t bytes);
  void Clear();  // wipes the line; call before printing anything else

 private:
  void Draw(bool force);
  bool enabled_;
  std::string name_;
  std::uint64_t size_ = 0;
  std::uint64_t done_ = 0;
  std::size_t shown_width_ = 0;
  std::chrono::steady_clock::time_point last_draw_{};
};

}  // namespace acetool
