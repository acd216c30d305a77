#include "data_reports.hpp"

#include <algorithm>
#include <utility>

namespace orvex::unace {

DataReports::DataReports(Write write, Report report, std::uint64_t entry_size,
                         std::function<Clock::time_point()> now)
    : write_(std::move(write)), report_(std::move(report)), now_(std::move(now)), last_(now_()) {
  // One allocation for the entry, not one per doubling; a damaged size is only a hint.
  waiting_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entry_size, kLargest)));
}

ace::Result DataReports::Add(std::span<const std::uint8_t> piece) {
  while (!piece.empty()) {
    const std::size_t take = std::min(piece.size(), kLargest - waiting_.size());
    waiting_.insert(waiting_.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(take));
    piece = piece.subspan(take);
    if (waiting_.size() == kLargest) {
      if (const ace::Result r = Flush(); r != ace::Result::Ok) return r;
    }
  }
  if (!waiting_.empty() && now_() - last_ >= kInterval) return Flush();
  return ace::Result::Ok;
}

ace::Result DataReports::Finish() { return waiting_.empty() ? ace::Result::Ok : Flush(); }

// Everything waiting is written piece by piece; once the writes have taken the interval, what
// is written so far is reported before the next piece, and the rest once all is written.
ace::Result DataReports::Flush() {
  const std::span<const std::uint8_t> all(waiting_);
  std::size_t written = 0;
  std::size_t reported = 0;
  Clock::time_point since = now_();
  ace::Result r = ace::Result::Ok;
  while (written < all.size() && r == ace::Result::Ok) {
    const std::size_t n = std::min(kWritePiece, all.size() - written);
    r = write_(all.subspan(written, n));
    if (r != ace::Result::Ok) break;
    written += n;
    if (written == all.size() || now_() - since >= kInterval) {
      r = report_(all.subspan(reported, written - reported));
      reported = written;
      last_ = since = now_();
    }
  }
  waiting_.clear();
  return r;
}

}  // namespace orvex::unace
