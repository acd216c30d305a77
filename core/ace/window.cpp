#include "window.hpp"

#include <algorithm>

namespace orvex::ace {

void Window::Reserve(std::size_t dictionary) {
  std::size_t want = kMinWindow;
  while (want < dictionary && want < kMaxWindow) want <<= 1;
  if (want <= bytes.size()) return;
  std::vector<std::uint8_t> grown(want);
  const std::uint64_t keep = std::min<std::uint64_t>(total - valid_from, bytes.size());
  for (std::uint64_t p = total - keep; p < total; ++p) grown[p & (want - 1)] = bytes[p & mask];
  valid_from = total - keep;
  bytes.swap(grown);
  mask = want - 1;
}

}  // namespace orvex::ace
