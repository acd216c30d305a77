#include "huffman.hpp"

#include <algorithm>
#include <utility>

namespace orvex::ace {
namespace {

// Sort items: a width and its symbol in one 16-bit value (width << 9 | symbol), so a swap moves
// both at once and a width comparison is a plain comparison against a threshold.
constexpr int kSymbolBits = 9;
constexpr std::uint16_t kSymbolMask = (1u << kSymbolBits) - 1;

constexpr int kLongestCachedRun = 64;

// kRunPermutations.at[m][i]: where the item at offset i of an m-long equal-width part comes
// from after the sort, made by running the sort itself.
struct RunPermutations {
  std::uint8_t at[kLongestCachedRun + 1][kLongestCachedRun];
};

// Applies the cached permutation when [lo, hi] is one short run of equal widths.
bool SortEqualRun(std::uint16_t* item, int lo, int hi);

// The original descending partition sort of the widths, carrying the symbols along. Its exact
// swap pattern decides the order of equal widths, so it must not be "improved". With
// `kRuns`, a part whose widths are all equal (most parts: there are only 12 widths) takes the
// permutation the sort would give it from kRunPermutations instead of recursing further; the
// sort is the same, it just stops paying a call and its mispredicted scans for every level.
template <bool kRuns>
constexpr void SortDescending(std::uint16_t* item, int lo, int hi) {
  if constexpr (kRuns) {
    if (SortEqualRun(item, lo, hi)) return;
  }
  const int pivot = item[hi] >> kSymbolBits;
  const std::uint16_t above = static_cast<std::uint16_t>(pivot << kSymbolBits | kSymbolMask);
  const std::uint16_t below = static_cast<std::uint16_t>(pivot << kSymbolBits);
  int l = lo;
  int r = hi;
  do {
    while (l <= hi && item[l] > above) ++l;  // width > pivot
    while (r >= lo && item[r] < below) --r;  // width < pivot
    if (l <= r) {
      std::swap(item[l], item[r]);
      ++l;
      --r;
    }
  } while (l < r);
  if (lo < r) {
    if (lo < r - 1) {
      SortDescending<kRuns>(item, lo, r);
    } else if ((item[lo] >> kSymbolBits) < (item[r] >> kSymbolBits)) {
      std::swap(item[lo], item[r]);
    }
  }
  if (l < hi) {
    if (l < hi - 1) {
      SortDescending<kRuns>(item, l, hi);
    } else if ((item[l] >> kSymbolBits) < (item[hi] >> kSymbolBits)) {
      std::swap(item[l], item[hi]);
    }
  }
}

constexpr RunPermutations MakeRunPermutations() {
  RunPermutations runs{};
  for (int m = 1; m <= kLongestCachedRun; ++m) {
    std::uint16_t item[kLongestCachedRun] = {};
    for (int i = 0; i < m; ++i) item[i] = static_cast<std::uint16_t>(i);  // width 0, symbol i
    if (m > 1) SortDescending<false>(item, 0, m - 1);
    for (int i = 0; i < m; ++i) runs.at[m][i] = static_cast<std::uint8_t>(item[i]);
  }
  return runs;
}

constexpr RunPermutations kRunPermutations = MakeRunPermutations();

bool SortEqualRun(std::uint16_t* item, int lo, int hi) {
  const int m = hi - lo + 1;
  if (m > kLongestCachedRun) return false;
  const int width = item[hi] >> kSymbolBits;
  bool equal = true;
  for (int k = lo; k < hi; ++k) equal &= (item[k] >> kSymbolBits) == width;
  if (!equal) return false;
  std::uint16_t before[kLongestCachedRun];
  std::copy(item + lo, item + hi + 1, before);
  for (int i = 0; i < m; ++i) item[lo + i] = before[kRunPermutations.at[m][i]];
  return true;
}

// Calls visit(symbol, first_table_index, width, effective_width) from the shortest code to
// the longest, as the table is filled. False on an invalid list.
template <typename Visit>
bool WalkCodes(std::span<const std::uint8_t> widths, int max_width, Visit visit) {
  const int n = static_cast<int>(widths.size());
  if (n == 0 || max_width < 1 || max_width > kMaxTableBits) return false;
  if (n > kSymbolMask + 1) return false;
  std::uint16_t item[kSymbolMask + 1] = {};
  for (int i = 0; i < n; ++i) {
    if (widths[i] > max_width) return false;
    item[i] = static_cast<std::uint16_t>(widths[i] << kSymbolBits | i);
  }
  if (n > 1) SortDescending<true>(item, 0, n - 1);
  const auto width = [&](int i) { return item[i] >> kSymbolBits; };
  const auto symbol = [&](int i) { return static_cast<std::uint16_t>(item[i] & kSymbolMask); };
  int used = 0;
  while (used < n && width(used) != 0) ++used;
  if (used < 2) {
    // Degenerate list: the one (or first) symbol covers the whole table.
    const int w = width(0);
    const std::uint32_t span = 1u << (max_width - w);
    return visit(symbol(0), 0u, w, 1, span);
  }
  std::uint32_t pos = 0;
  const std::uint32_t size = 1u << max_width;
  for (int i = used - 1; i >= 0; --i) {
    const int w = width(i);
    const std::uint32_t span = 1u << (max_width - w);
    if (pos + span > size) return false;
    if (!visit(symbol(i), pos, w, w, span)) return false;
    pos += span;
  }
  return true;
}

}  // namespace

bool BuildDecodeTable(std::span<const std::uint8_t> widths, int max_width, DecodeTable& table) {
  if (max_width < 1 || max_width > kMaxTableBits) return false;
  table.max_width = max_width;
  // Codes fill the table from index 0 upward; what they leave at the end is invalid.
  std::uint32_t filled = 0;
  const auto fill = [&](std::uint16_t s, std::uint32_t pos, int, int bits, std::uint32_t span) {
    const std::uint16_t e = static_cast<std::uint16_t>(s << 4 | bits);
    std::fill_n(table.entries.begin() + pos, span, e);
    filled = pos + span;
    return true;
  };
  const bool valid = WalkCodes(widths, max_width, fill);
  std::fill(table.entries.begin() + filled, table.entries.begin() + (std::size_t{1} << max_width),
            kInvalidCode);
  return valid;
}

bool AssignCodes(std::span<const std::uint8_t> widths, int max_width,
                 std::vector<std::uint16_t>& codes) {
  codes.assign(widths.size(), 0);
  int used = 0;
  for (std::uint8_t w : widths) used += w != 0;
  if (used < 2) return false;
  return WalkCodes(widths, max_width,
                   [&](std::uint16_t s, std::uint32_t pos, int width, int, std::uint32_t) {
                     codes[s] = static_cast<std::uint16_t>(pos >> (max_width - width));
                     return true;
                   });
}

}  // namespace orvex::ace
