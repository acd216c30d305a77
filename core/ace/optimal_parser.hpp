// Near-optimal parsing for the strongest mode: the cheapest way, in bits under given symbol
// costs, to code a run of bytes as literals, copies with new distances and copies with one of
// the four recent distances. A forward search over the run's positions: each keeps its cheapest
// arrival and the recent distances that arrival leaves, which is what the recent-distance
// copies from there are priced on.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "block_coder.hpp"
#include "lz_token.hpp"
#include "match_finder.hpp"

namespace orvex::ace {

// The matches of each position of a run, as the match finder found them.
struct RunMatches {
  std::vector<MatchFinder::Match> matches;
  std::vector<std::uint32_t> first;  // matches of position i: [first[i], first[i + 1])
};

struct ParseInput {
  const std::uint8_t* bytes;    // the run; bytes before it (down to `reach` back) are history
  std::size_t size;
  std::size_t reach;            // how far back copies may refer from the run's start
  std::size_t dictionary;
  const RunMatches* matches;
};

class OptimalParser {
 public:
  // Appends the run's tokens to `out`; `recent` goes in as the distances before the run and
  // comes out as those after it.
  void Parse(const ParseInput& input, const SymbolCosts& costs, RecentDistances& recent,
             std::vector<LzToken>& out);

 private:
  struct Node {
    std::uint32_t cost;
    std::uint32_t from;     // position the cheapest arrival came from
    std::uint32_t length;   // 0: a literal
    std::int32_t recent;    // recent distance index used, or -1
    std::uint32_t d;        // distance - 1 of a new-distance copy
    RecentDistances after;  // the recent distances after this arrival
  };
  std::vector<Node> nodes_;
};

}  // namespace orvex::ace
