#include "tree_writer.hpp"

#include <algorithm>
#include <queue>

#include "huffman.hpp"

namespace orvex::ace {
namespace {

constexpr int kPreTreeMaxWidth = 7;

// Plain Huffman code lengths (no limit).
std::vector<int> HuffmanLengths(const std::vector<std::uint64_t>& freqs) {
  const int n = static_cast<int>(freqs.size());
  std::vector<int> parent(2 * n, -1);
  using Node = std::pair<std::uint64_t, int>;
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> heap;
  for (int i = 0; i < n; ++i) {
    if (freqs[i] > 0) heap.push({freqs[i], i});
  }
  int next = n;
  while (heap.size() > 1) {
    const Node a = heap.top();
    heap.pop();
    const Node b = heap.top();
    heap.pop();
    parent[a.second] = next;
    parent[b.second] = next;
    heap.push({a.first + b.first, next});
    ++next;
  }
  std::vector<int> lengths(n, 0);
  for (int i = 0; i < n; ++i) {
    if (freqs[i] == 0) continue;
    int depth = 0;
    for (int p = parent[i]; p != -1; p = parent[p]) ++depth;
    lengths[i] = depth;
  }
  return lengths;
}

}  // namespace

std::vector<std::uint8_t> BuildWidths(std::span<const std::uint32_t> freqs, int max_width) {
  std::vector<std::uint64_t> f(freqs.begin(), freqs.end());
  int used = 0;
  for (auto v : f) used += v > 0;
  // A code needs two used symbols, or the reader would treat it as a one-bit special case.
  for (std::size_t i = 0; used < 2 && i < f.size(); ++i) {
    if (f[i] == 0) {
      f[i] = 1;
      ++used;
    }
  }
  for (;;) {
    const std::vector<int> lengths = HuffmanLengths(f);
    if (*std::max_element(lengths.begin(), lengths.end()) <= max_width) {
      return std::vector<std::uint8_t>(lengths.begin(), lengths.end());
    }
    // Too deep: flatten the distribution and try again.
    for (auto& v : f) {
      if (v > 0) v = (v + 1) / 2;
    }
  }
}

std::vector<std::uint8_t> WriteCodeWidths(BitWriter& out, std::span<const std::uint8_t> widths) {
  int count = 0;
  int min_width = 15;
  int max_width = 0;
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
    if (widths[i] == 0) continue;
    count = i + 1;
    min_width = std::min<int>(min_width, widths[i]);
    max_width = std::max<int>(max_width, widths[i]);
  }
  const int lower = min_width - 1;
  const int upper = max_width - lower + 1;

  // Values: running differences of (width - lower), modulo upper.
  std::vector<int> values(count);
  int previous = 0;
  for (int i = 0; i < count; ++i) {
    const int d = widths[i] == 0 ? 0 : widths[i] - lower;
    values[i] = i == 0 ? d : ((d - previous) % upper + upper) % upper;
    previous = d;
  }
  // Pre-tree symbols: a value, or `upper` followed by 4 bits for a run of 4..19 zeros.
  struct PreSymbol {
    int symbol;
    int run_extra;
  };
  std::vector<PreSymbol> symbols;
  for (int i = 0; i < count;) {
    int run = 0;
    while (i + run < count && values[i + run] == 0 && run < 19) ++run;
    if (run >= 4) {
      symbols.push_back({upper, run - 4});
      i += run;
    } else {
      symbols.push_back({values[i], -1});
      ++i;
    }
  }
  std::vector<std::uint32_t> pre_freqs(upper + 1, 0);
  for (const auto& s : symbols) ++pre_freqs[s.symbol];
  const std::vector<std::uint8_t> pre_widths = BuildWidths(pre_freqs, kPreTreeMaxWidth);
  std::vector<std::uint16_t> pre_codes;
  AssignCodes(pre_widths, kPreTreeMaxWidth, pre_codes);

  out.Put(static_cast<std::uint32_t>(count - 1), 9);
  out.Put(static_cast<std::uint32_t>(lower), 4);
  out.Put(static_cast<std::uint32_t>(upper), 4);
  for (int i = 0; i <= upper; ++i) out.Put(pre_widths[i], 3);
  for (const auto& s : symbols) {
    out.Put(pre_codes[s.symbol], pre_widths[s.symbol]);
    if (s.run_extra >= 0) out.Put(static_cast<std::uint32_t>(s.run_extra), 4);
  }
  return std::vector<std::uint8_t>(widths.begin(), widths.begin() + count);
}

}  // namespace orvex::ace
