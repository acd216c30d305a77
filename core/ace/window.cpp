#include "window.hpp"

#include <algorithm>

namespace orvex::ace {

void Window::Reserve(std::uint64_t dictionary, std::uint64_t entry_size) {
  std::size_t want = kMinWrappingWindow;
  while (want < dictionary && want < kMaxWindow) want <<= 1;
  // Everything that can be referred to fits in less: a small archive needs a small window.
  const std::uint64_t reachable = (total - valid_from) + entry_size;
  std::size_t fits = kSmallestWindow;
  while (fits < reachable && fits < want) fits <<= 1;
  want = std::min(want, fits);
  if (want <= bytes.size()) return;
  std::vector<std::uint8_t> grown(want);
  const std::uint64_t keep = std::min<std::uint64_t>(total - valid_from, bytes.size());
  for (std::uint64_t p = total - keep; p < total; ++p) grown[p & (want - 1)] = bytes[p & mask];
  valid_from = total - keep;
  bytes.swap(grown);
  mask = want - 1;
}

}  // namespace orvex::ace
