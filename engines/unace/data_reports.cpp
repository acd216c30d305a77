#include "data_reports.hpp"

#include <algorithm>
#include <utility>

namespace orvex::unace {

DataReports::DataReports(Deliver deliver, std::uint64_t entry_size, std::function<Clock::time_point()> now)
    : deliver_(std::move(deliver)), now_(std::move(now)), last_(now_()) {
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

ace::Result DataReports::Flush() {
  const ace::Result r = deliver_(waiting_);
  waiting_.clear();
  last_ = now_();
  return r;
}

}  // namespace orvex::unace
