#include "progress.hpp"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define ACETOOL_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define ACETOOL_ISATTY(fd) isatty(fd)
#endif

namespace acetool {

Progress::Progress() : enabled_(ACETOOL_ISATTY(1) != 0) {}

void Progress::StartItem(const std::string& name, std::uint64_t size) {
  name_ = name;
  size_ = size;
  done_ = 0;
  Draw(false);
}

void Progress::Advance(std::uint64_t bytes) {
  done_ += bytes;
  Draw(false);
}

void Progress::Draw(bool force) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - last_draw_ < std::chrono::milliseconds(100)) return;
  last_draw_ = now;
  const unsigned percent = size_ == 0 ? 100u : static_cast<unsigned>(done_ * 100 / size_);
  std::string line = "[" + std::to_string(percent > 100 ? 100 : percent) + "%] " + name_;
  if (line.size() > 78) line = line.substr(0, 75) + "...";
  const std::size_t width = line.size();
  if (width < shown_width_) line.append(shown_width_ - width, ' ');
  shown_width_ = width;
  std::fprintf(stdout, "\r%s", line.c_str());
  std::fflush(stdout);
}

void Progress::Clear() {
  if (!enabled_ || shown_width_ == 0) return;
  std::fprintf(stdout, "\r%s\r", std::string(shown_width_, ' ').c_str());
  std::fflush(stdout);
  shown_width_ = 0;
}

}  // namespace acetool
