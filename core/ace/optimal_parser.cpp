#include "optimal_parser.hpp"

#include "common_prefix.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace orvex::ace {
namespace {

// Costs are in sixteenths of a bit plus one per token: of two parses that cost the same bits,
// the one with fewer tokens decodes faster.
constexpr std::uint32_t kBit = 16;
constexpr std::uint32_t kUnreached = std::numeric_limits<std::uint32_t>::max();
// A copy at least this long is taken outright and the positions it covers are not searched:
// on long repeats the search would otherwise weigh hundreds of lengths at every byte.
constexpr std::uint32_t kTakeOutright = 160;

}  // namespace

void OptimalParser::Parse(const ParseInput& input, const SymbolCosts& costs, RecentDistances& recent,
                          std::vector<LzToken>& out) {
  const std::size_t n = input.size;
  nodes_.assign(n + 1, Node{kUnreached, 0, 0, -1, 0, {}});
  nodes_[0].cost = 0;
  nodes_[0].after = recent;
  const std::uint8_t* bytes = input.bytes;
  const auto& main = costs.main;
  const auto& lengths = costs.length;

  const auto relax = [&](std::size_t to, std::uint32_t cost, std::uint32_t from, std::uint32_t length,
                         std::int32_t k, std::uint32_t d) {
    Node& node = nodes_[to];
    if (cost >= node.cost) return;
    node.cost = cost;
    node.from = from;
    node.length = length;
    node.recent = k;
    node.d = d;
  };

  std::size_t skip_until = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Node& here = nodes_[i];
    // The arrival is final now (all edges into i come from before it): fix its distances.
    if (i > 0) {
      const Node& prev = nodes_[here.from];
      here.after = prev.after;
      if (here.recent >= 0) {
        here.after.UseRecent(here.recent);
      } else if (here.length > 0) {
        here.after.PushNew(here.d);
      }
    }
    if (i < skip_until) continue;
    const std::uint32_t base_cost = here.cost;
    const std::size_t left = n - i;
    relax(i + 1, base_cost + main[bytes[i]] * kBit + 1, static_cast<std::uint32_t>(i), 0, -1, 0);

    const std::size_t reach = input.reach + i;
    std::uint32_t longest = 0;
    std::size_t longest_to = 0;
    std::uint32_t longest_cost = 0;
    std::int32_t longest_k = -1;
    std::uint32_t longest_d = 0;
    // Copies with a recent distance (each distinct one once).
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t d = here.after.d[k];
      bool seen = false;
      for (int j = 0; j < k; ++j) seen = seen || here.after.d[j] == d;
      const std::size_t distance = std::size_t{d} + 1;
      if (seen || distance > reach || distance > input.dictionary) continue;
      const std::uint32_t base = RecentDistanceBase(k);
      const std::uint32_t cap = static_cast<std::uint32_t>(std::min<std::size_t>(left, 255 + base));
      if (cap < base) continue;
      const std::uint32_t len = CommonPrefixLength(bytes + i - distance, bytes + i, cap);
      if (len < base) continue;
      const std::uint32_t symbol_cost = base_cost + main[256 + k] * kBit + 1;
      if (len >= kTakeOutright) {
        const std::uint32_t c = symbol_cost + lengths[len - base] * kBit;
        if (len > longest) {
          longest = len, longest_to = i + len, longest_cost = c, longest_k = k, longest_d = d;
        }
        continue;
      }
      for (std::uint32_t l = base; l <= len; ++l) {
        relax(i + l, symbol_cost + lengths[l - base] * kBit, static_cast<std::uint32_t>(i), l, k, 0);
      }
    }
    // Copies with new distances: each match covers the lengths above the previous one's.
    const RunMatches& found = *input.matches;
    std::uint32_t covered = 1;
    for (std::uint32_t m = found.first[i]; m < found.first[i + 1]; ++m) {
      const MatchFinder::Match match = found.matches[m];
      const std::uint32_t d = match.distance - 1;
      const std::uint32_t base = NewDistanceBase(d);
      const std::uint32_t top = std::min<std::uint32_t>({match.length, 255 + base, static_cast<std::uint32_t>(left)});
      const int b = DistanceBits(d);
      const std::uint32_t symbol_cost = base_cost + (main[260 + b] + (b >= 2 ? b - 1 : 0)) * kBit + 1;
      if (top >= kTakeOutright) {
        const std::uint32_t c = symbol_cost + lengths[top - base] * kBit;
        if (top > longest) {
          longest = top, longest_to = i + top, longest_cost = c, longest_k = -1, longest_d = d;
        }
      } else {
        for (std::uint32_t l = std::max(covered + 1, base); l <= top; ++l) {
          relax(i + l, symbol_cost + lengths[l - base] * kBit, static_cast<std::uint32_t>(i), l, -1, d);
        }
      }
      covered = std::max(covered, top);
    }
    if (longest > 0) {
      relax(longest_to, longest_cost, static_cast<std::uint32_t>(i), longest, longest_k, longest_d);
      skip_until = longest_to;
    }
  }

  // Walk back from the end, then emit forward, keeping the recent distances as the reader will.
  std::vector<std::uint32_t> path;
  for (std::size_t at = n; at > 0; at = nodes_[at].from) path.push_back(static_cast<std::uint32_t>(at));
  std::size_t pos = 0;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const Node& node = nodes_[*it];
    if (node.length == 0) {
      out.push_back(LiteralToken(bytes[pos]));
    } else if (node.recent >= 0) {
      out.push_back(RecentToken(node.recent, node.length));
      recent.UseRecent(node.recent);
    } else {
      out.push_back(NewDistanceToken(node.d, node.length));
      recent.PushNew(node.d);
    }
    pos = *it;
  }
}

}  // namespace orvex::ace
