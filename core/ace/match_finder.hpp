// Match finder for the strongest mode: a binary tree of the positions of the last dictionary's
// bytes, ordered by the strings that start there (one tree per 3-byte hash), plus the last
// position of every byte pair for the short copies only near distances can code.
//
// Each position is inserted once, in order; the search that inserts it returns the matches
// found on the way, each longer than the one before, so deep searches stay cheap on the
// repetitive data where hash chains crawl.
#pragma once

#include <cstdint>
#include <vector>

namespace orvex::ace {

class MatchFinder {
 public:
  struct Match {
    std::uint32_t length;
    std::uint32_t distance;  // >= 1
  };

  // Distances stay below `dictionary` bytes; `depth` bounds the nodes a search visits.
  MatchFinder(std::size_t dictionary, int depth);

  // Inserts `pos` (an index into `window`, which holds at least max_length bytes from it) and
  // appends its matches to `out`. Positions before `oldest` are never matched.
  void FindAndInsert(const std::uint8_t* window, std::int32_t pos, std::int32_t oldest,
                     std::uint32_t max_length, std::vector<Match>& out);

  // The owner moved its window's bytes `by` positions to the front (a multiple of the
  // dictionary, so the tree's slots stay where they are).
  void Shift(std::int32_t by);

 private:
  std::size_t cyclic_;
  int depth_;
  int hash_bits_;
  std::vector<std::int32_t> head3_;
  std::vector<std::int32_t> head2_;
  std::vector<std::int32_t> son_;  // two children per slot: smaller, larger
};

}  // namespace orvex::ace
