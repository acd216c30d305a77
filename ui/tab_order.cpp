#include "ui/tab_order.hpp"

#include <algorithm>

namespace ui {

std::vector<std::size_t> TabSequence(const std::vector<int>& orders) {
  std::vector<std::size_t> named, unnamed;
  for (std::size_t i = 0; i < orders.size(); ++i) (orders[i] >= 0 ? named : unnamed).push_back(i);
  std::stable_sort(named.begin(), named.end(), [&](std::size_t a, std::size_t b) { return orders[a] < orders[b]; });
  std::vector<std::size_t> sequence;
  sequence.reserve(orders.size());
  auto next_named = named.begin();
  auto next_unnamed = unnamed.begin();
  while (sequence.size() < orders.size()) {
    // The place being filled belongs to a control that named it (or an earlier one); otherwise
    // the next unnamed control takes it, and once those run out the named ones follow.
    const bool named_due = next_named != named.end() &&
                           (static_cast<std::size_t>(orders[*next_named]) <= sequence.size() || next_unnamed == unnamed.end());
    sequence.push_back(named_due ? *next_named++ : *next_unnamed++);
  }
  return sequence;
}

}  // namespace ui
