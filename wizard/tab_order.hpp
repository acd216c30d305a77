// Applies the tab-order column of a layout: rows that give one keep it; the other controls that
// take part in tabbing (tab stops and containers) take the lowest free numbers among their
// siblings in table order, as the form designer numbers them. Labels, pictures and bevels have
// no place in the order. (The window library builds the rows but leaves every control at tab
// order 0.)
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "ui/form.hpp"

template <class F, std::size_t N>
void ApplyTabOrders(ui::Form& form, const ui::Row<F> (&layout)[N]) {
  std::map<std::string, std::set<int>> taken;  // by parent
  for (const ui::Row<F>& row : layout) {
    if (row.settings.tabOrder >= 0) taken[row.parent].insert(row.settings.tabOrder);
  }
  for (const ui::Row<F>& row : layout) {
    auto* control = dynamic_cast<ui::Control*>(form.Find(row.name));
    if (!control || (row.settings.tabOrder < 0 && !control->IsTabStop() && !control->IsContainer())) continue;
    int order = row.settings.tabOrder;
    if (order < 0) {
      std::set<int>& used = taken[row.parent];
      order = 0;
      while (used.count(order)) ++order;
      used.insert(order);
    }
    control->SetTabOrder(order);
  }
}
