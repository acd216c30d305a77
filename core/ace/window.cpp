#include "window.hpp"

#include <algorithm>
#include <limits>

namespace orvex::ace {
namespace {

// a + b, or the largest value when that does not fit: a size near the top of the range then
// asks for the largest window instead of wrapping round to a tiny one.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

void Window::Reserve(std::uint64_t dictionary, std::uint64_t entry_size) {
  std::size_t want = kMinWrappingWindow;
  while (want < 2 * dictionary && want < kMaxWindow) want <<= 1;
  // Everything that can be referred to fits in less: a small archive needs a small window.
  const std::uint64_t reachable = SaturatingAdd(SaturatingAdd(total - valid_from, entry_size), kSlack);
  std::size_t fits = kSmallestWindow;
  while (fits < reachable && fits < want) fits <<= 1;
  want = std::min(want, fits);
  if (want <= capacity) return;
  std::vector<std::uint8_t> grown(want + kSlack);
  const std::uint64_t keep = std::min<std::uint64_t>(total - valid_from, capacity);
  for (std::uint64_t p = total - keep; p < total; ++p) grown[p & (want - 1)] = bytes[p & mask];
  valid_from = total - keep;
  bytes.swap(grown);
  capacity = want;
  mask = want - 1;
}

}  // namespace orvex::ace
