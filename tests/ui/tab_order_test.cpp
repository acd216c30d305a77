#include "ui/tab_order.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using Indices = std::vector<std::size_t>;

TEST(TabOrder, NamedOrdersTakeTheirPlacesAndTheOthersFillTheGapsInTableOrder) {
  const struct { const char* what; std::vector<int> orders; Indices sequence; } cases[] = {
      {"none named: table order", {-1, -1, -1}, {0, 1, 2}},
      {"all named, reversed", {2, 1, 0}, {2, 1, 0}},
      // The wizard's window: Next 0, Cancel 1, Back 4, Read .NFO 6, Change Music 8, then the hidden
      // memo and the four page panels, which fill places 2, 3, 5, 7 and 9.
      {"gaps filled by the unnamed", {0, 1, 4, 6, 8, -1, -1, -1, -1, -1}, {0, 1, 5, 6, 2, 7, 3, 8, 4, 9}},
      {"a named place after unnamed rows", {-1, -1, 0}, {2, 0, 1}},
      {"beyond the last place: after the others", {7, -1, -1}, {1, 2, 0}},
      {"the same order twice: table order between them", {1, 1, -1}, {2, 0, 1}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.sequence, ui::TabSequence(c.orders)) << c.what;
}

}  // namespace
