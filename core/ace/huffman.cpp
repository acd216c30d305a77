#include "huffman.hpp"

#include <utility>

namespace orvex::ace {
namespace {

// The original descending partition sort; swaps are applied to the symbol list as well.
// Its exact swap pattern decides the order of equal widths, so it must not be "improved".
void SortDescending(std::uint8_t* key, std::uint16_t* sym, int lo, int hi) {
  int l = lo;
  int r = hi;
  const std::uint8_t pivot = key[hi];
  do {
    while (l <= hi && key[l] > pivot) ++l;
    while (r >= lo && key[r] < pivot) --r;
    if (l <= r) {
      std::swap(key[l], key[r]);
      std::swap(sym[l], sym[r]);
      ++l;
      --r;
    }
  } while (l < r);
  if (lo < r) {
    if (lo < r - 1) {
      SortDescending(key, sym, lo, r);
    } else if (key[lo] < key[r]) {
      std::swap(key[lo], key[r]);
      std::swap(sym[lo], sym[r]);
    }
  }
  if (l < hi) {
    if (l < hi - 1) {
      SortDescending(key, sym, l, hi);
    } else if (key[l] < key[hi]) {
      std::swap(key[l], key[hi]);
      std::swap(sym[l], sym[hi]);
    }
  }
}

// Calls visit(symbol, first_table_index, width, effective_width) from the shortest code to
// the longest, as the table is filled. False on an invalid list.
template <typename Visit>
bool WalkCodes(std::span<const std::uint8_t> widths, int max_width, Visit visit) {
  const int n = static_cast<int>(widths.size());
  if (n == 0 || max_width < 1 || max_width > kMaxTableBits) return false;
  std::vector<std::uint8_t> key(widths.begin(), widths.end());
  std::vector<std::uint16_t> sym(n);
  for (int i = 0; i < n; ++i) {
    if (widths[i] > max_width) return false;
    sym[i] = static_cast<std::uint16_t>(i);
  }
  if (n > 1) SortDescending(key.data(), sym.data(), 0, n - 1);
  int used = 0;
  while (used < n && key[used] != 0) ++used;
  if (used < 2) {
    // Degenerate list: the one (or first) symbol covers the whole table.
    const int w = key[0];
    const std::uint32_t span = 1u << (max_width - w);
    return visit(sym[0], 0u, w, 1, span);
  }
  std::uint32_t pos = 0;
  const std::uint32_t size = 1u << max_width;
  for (int i = used - 1; i >= 0; --i) {
    const std::uint32_t span = 1u << (max_width - key[i]);
    if (pos + span > size) return false;
    if (!visit(sym[i], pos, key[i], key[i], span)) return false;
    pos += span;
  }
  return true;
}

}  // namespace

bool BuildDecodeTable(std::span<const std::uint8_t> widths, int max_width, DecodeTable& table) {
  if (max_width < 1 || max_width > kMaxTableBits) return false;
  table.max_width = max_width;
  table.entries.assign(std::size_t{1} << max_width, kInvalidCode);
  return WalkCodes(widths, max_width,
                   [&](std::uint16_t s, std::uint32_t pos, int, int bits, std::uint32_t span) {
                     const std::uint16_t e = static_cast<std::uint16_t>(s << 4 | bits);
                     for (std::uint32_t k = 0; k < span; ++k) table.entries[pos + k] = e;
                     return true;
                   });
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
