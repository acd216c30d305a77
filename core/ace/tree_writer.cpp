#include "tree_writer.hpp"

#include <algorithm>
#include <array>

#include "huffman.hpp"

namespace orvex::ace {
namespace {

constexpr int kPreTreeMaxWidth = 7;

// Plain Huffman code lengths (no limit): the leaves sorted by weight and the packages in the
// order they are made are both ascending, so the two lightest are always at their fronts.
std::vector<int> HuffmanLengths(const std::vector<std::uint64_t>& freqs) {
  // Alphabets have at most 512 symbols; weights stay far below 2^47, so one sort key holds a
  // weight and its symbol, and equal weights keep symbol order.
  constexpr int kMaxSymbols = 512;
  std::array<std::uint64_t, kMaxSymbols> order;
  int m = 0;
  for (int i = 0; i < static_cast<int>(freqs.size()); ++i) {
    if (freqs[i] > 0) order[m++] = freqs[i] << 16 | static_cast<std::uint64_t>(i);
  }
  std::sort(order.begin(), order.begin() + m);
  std::vector<int> lengths(freqs.size(), 0);
  if (m < 2) return lengths;
  std::array<std::uint64_t, 2 * kMaxSymbols> weight;
  std::array<int, 2 * kMaxSymbols> parent;
  for (int k = 0; k < m; ++k) weight[k] = order[k] >> 16;
  int leaf = 0;
  int package = m;
  const auto lightest = [&](int made) {
    return leaf < m && (package >= made || weight[leaf] <= weight[package]) ? leaf++ : package++;
  };
  for (int made = m; made < 2 * m - 1; ++made) {
    const int a = lightest(made);
    const int b = lightest(made);
    weight[made] = weight[a] + weight[b];
    parent[a] = made;
    parent[b] = made;
  }
  std::array<int, 2 * kMaxSymbols> depth;
  depth[2 * m - 2] = 0;
  for (int k = 2 * m - 3; k >= 0; --k) depth[k] = depth[parent[k]] + 1;
  for (int k = 0; k < m; ++k) lengths[order[k] & 0xFFFF] = depth[k];
  return lengths;
}

// The cheapest code lengths of at most `limit` bits (package-merge): at each of `limit` levels
// the two lightest items are packaged, and the lightest 2n - 2 items of the last level decide
// every length, a symbol's length being how often it occurs in them.
std::vector<std::uint8_t> LimitedLengths(const std::vector<std::uint64_t>& freqs, int limit) {
  struct Item {
    std::uint64_t weight;
    int symbol;       // a leaf's symbol, or -1 for a package
    int first, second;  // a package's two items
  };
  std::vector<Item> items;
  std::vector<int> leaves;
  for (int i = 0; i < static_cast<int>(freqs.size()); ++i) {
    if (freqs[i] > 0) leaves.push_back(i);
  }
  std::stable_sort(leaves.begin(), leaves.end(), [&](int a, int b) { return freqs[a] < freqs[b]; });
  for (int symbol : leaves) items.push_back({freqs[symbol], symbol, -1, -1});
  const int n = static_cast<int>(leaves.size());
  std::vector<int> level(n);
  for (int i = 0; i < n; ++i) level[i] = i;
  for (int depth = 1; depth < limit; ++depth) {
    std::vector<int> merged;
    merged.reserve(n + level.size() / 2);
    int leaf = 0;
    for (std::size_t j = 0; j + 1 < level.size(); j += 2) {
      const std::uint64_t weight = items[level[j]].weight + items[level[j + 1]].weight;
      while (leaf < n && items[leaf].weight <= weight) merged.push_back(leaf++);
      items.push_back({weight, -1, level[j], level[j + 1]});
      merged.push_back(static_cast<int>(items.size()) - 1);
    }
    while (leaf < n) merged.push_back(leaf++);
    level = std::move(merged);
  }
  std::vector<std::uint8_t> lengths(freqs.size(), 0);
  std::vector<int> stack;
  for (int j = 0; j < 2 * n - 2; ++j) {
    stack.push_back(level[j]);
    while (!stack.empty()) {
      const Item& item = items[stack.back()];
      stack.pop_back();
      if (item.symbol >= 0) {
        ++lengths[item.symbol];
      } else {
        stack.push_back(item.first);
        stack.push_back(item.second);
      }
    }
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
  const std::vector<int> lengths = HuffmanLengths(f);
  if (*std::max_element(lengths.begin(), lengths.end()) <= max_width) {
    return std::vector<std::uint8_t>(lengths.begin(), lengths.end());
  }
  return LimitedLengths(f, max_width);
}

namespace {

// A width list as the pre-tree codes it, for one choice of `lower`.
struct WidthListPlan {
  struct PreSymbol {
    int symbol;
    int run_extra;  // the 4-bit run length, or -1
  };
  int lower = 0;
  int upper = 0;
  std::vector<PreSymbol> symbols;
  std::vector<std::uint8_t> pre_widths;
  std::uint64_t bits = 0;
};

WidthListPlan PlanWidthList(std::span<const std::uint8_t> widths, int lower, int max_width) {
  WidthListPlan plan;
  plan.lower = lower;
  plan.upper = max_width - lower + 1;
  const int upper = plan.upper;
  const int count = static_cast<int>(widths.size());
  // Values: running differences of (width - lower), modulo upper.
  std::vector<int> values(count);
  int previous = 0;
  for (int i = 0; i < count; ++i) {
    const int d = widths[i] == 0 ? 0 : widths[i] - lower;
    values[i] = i == 0 ? d : ((d - previous) % upper + upper) % upper;
    previous = d;
  }
  // Pre-tree symbols: a value, or `upper` followed by 4 bits for a run of 4..19 zeros.
  for (int i = 0; i < count;) {
    int run = 0;
    while (i + run < count && values[i + run] == 0 && run < 19) ++run;
    if (run >= 4) {
      plan.symbols.push_back({upper, run - 4});
      i += run;
    } else {
      plan.symbols.push_back({values[i], -1});
      ++i;
    }
  }
  std::vector<std::uint32_t> pre_freqs(upper + 1, 0);
  for (const auto& s : plan.symbols) ++pre_freqs[s.symbol];
  plan.pre_widths = BuildWidths(pre_freqs, kPreTreeMaxWidth);
  plan.bits = 9 + 4 + 4 + 3 * static_cast<std::uint64_t>(upper + 1);
  for (const auto& s : plan.symbols) plan.bits += plan.pre_widths[s.symbol] + (s.run_extra >= 0 ? 4 : 0);
  return plan;
}

// The plan for `widths`, with `lower` one below the smallest width (a smaller one is valid too,
// but measured on real data it never paid).
WidthListPlan PlanFor(std::span<const std::uint8_t> widths, std::span<const std::uint8_t>& listed) {
  int count = 0;
  int min_width = 15;
  int max_width = 0;
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
    if (widths[i] == 0) continue;
    count = i + 1;
    min_width = std::min<int>(min_width, widths[i]);
    max_width = std::max<int>(max_width, widths[i]);
  }
  listed = widths.first(count);
  return PlanWidthList(listed, min_width - 1, max_width);
}

// Counts evened out into runs where they differ little, so that the widths come out in runs
// the width list codes cheaply. Used counts stay used.
std::vector<std::uint32_t> EvenedForRuns(std::span<const std::uint32_t> counts, std::uint64_t near) {
  std::size_t n = counts.size();
  while (n > 0 && counts[n - 1] == 0) --n;
  std::vector<std::uint32_t> out(counts.begin(), counts.end());
  // Runs that are runs already stay as they are: five unused symbols, or seven equal counts.
  std::vector<bool> kept(n, false);
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i;
    while (j < n && counts[j] == counts[i]) ++j;
    if ((counts[i] == 0 && j - i >= 5) || (counts[i] != 0 && j - i >= 7)) {
      std::fill(kept.begin() + static_cast<std::ptrdiff_t>(i), kept.begin() + static_cast<std::ptrdiff_t>(j), true);
    }
    i = j;
  }
  const auto typical = [&](std::size_t i) -> std::uint64_t {
    if (i + 3 < n) return (std::uint64_t{counts[i]} + counts[i + 1] + counts[i + 2] + counts[i + 3] + 2) / 4;
    return i < n ? counts[i] : 0;
  };
  std::size_t stride = 0;
  std::uint64_t sum = 0;
  std::uint64_t level = typical(0);
  for (std::size_t i = 0; i <= n; ++i) {
    const bool ends = i == n || kept[i] || (counts[i] > level ? counts[i] - level : level - counts[i]) >= near;
    if (ends) {
      if (stride >= 4 || (stride >= 3 && sum == 0)) {
        std::uint64_t v = sum == 0 ? 0 : std::max<std::uint64_t>(1, (sum + stride / 2) / stride);
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(i - stride), out.begin() + static_cast<std::ptrdiff_t>(i),
                  static_cast<std::uint32_t>(v));
      }
      stride = 0;
      sum = 0;
      level = typical(i);
    }
    ++stride;
    if (i < n) sum += counts[i];
  }
  return out;
}

}  // namespace

std::uint64_t CodeWidthsBits(std::span<const std::uint8_t> widths) {
  std::span<const std::uint8_t> listed;
  return PlanFor(widths, listed).bits;
}

std::vector<std::uint8_t> BuildTableWidths(std::span<const std::uint32_t> freqs, int max_width) {
  const auto total = [&](const std::vector<std::uint8_t>& w) {
    std::uint64_t bits = CodeWidthsBits(w);
    for (std::size_t i = 0; i < freqs.size(); ++i) bits += std::uint64_t{freqs[i]} * w[i];
    return bits;
  };
  std::vector<std::uint8_t> widths = BuildWidths(freqs, max_width);
  std::uint64_t best = total(widths);
  // How far a count may stray from its neighbours and still be evened with them: each of
  // these wins on some tables (together 0.2 % on small members over the one in the middle).
  for (const std::uint32_t near : {2u, 4u, 8u}) {
    const std::vector<std::uint32_t> evened = EvenedForRuns(freqs, near);
    if (std::equal(evened.begin(), evened.end(), freqs.begin())) continue;
    std::vector<std::uint8_t> other = BuildWidths(evened, max_width);
    const std::uint64_t bits = total(other);
    if (bits < best) {
      best = bits;
      widths = std::move(other);
    }
  }
  return widths;
}

std::vector<std::uint8_t> WriteCodeWidths(BitWriter& out, std::span<const std::uint8_t> widths) {
  std::span<const std::uint8_t> listed;
  const WidthListPlan plan = PlanFor(widths, listed);
  std::vector<std::uint16_t> pre_codes;
  AssignCodes(plan.pre_widths, kPreTreeMaxWidth, pre_codes);

  out.Put(static_cast<std::uint32_t>(listed.size() - 1), 9);
  out.Put(static_cast<std::uint32_t>(plan.lower), 4);
  out.Put(static_cast<std::uint32_t>(plan.upper), 4);
  for (int i = 0; i <= plan.upper; ++i) out.Put(plan.pre_widths[i], 3);
  for (const auto& s : plan.symbols) {
    out.Put(pre_codes[s.symbol], plan.pre_widths[s.symbol]);
    if (s.run_extra >= 0) out.Put(static_cast<std::uint32_t>(s.run_extra), 4);
  }
  return std::vector<std::uint8_t>(listed.begin(), listed.end());
}

}  // namespace orvex::ace
