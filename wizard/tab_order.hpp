// Applies the tab-order column of a layout: rows that give one keep it, the others take the
// lowest free numbers among their siblings in table order, as the form designer numbers them.
// (The window library builds the rows but leaves every control at tab order 0.)
#pragma once

#include <set>
#include <string>
#include <map>

#include "ui/form.hpp"

template <class F, std::size_t N>
void ApplyTabOrders(ui::Form& form, const ui::Row<F> (&layout)[N]) {
  std::map<std::string, std::set<int>> taken;  // by parent
  for (const ui::Row<F>& row : layout) {
    if (row.settings.tabOrder >= 0) taken[row.parent].insert(row.settings.tabOrder);
  }
  for (const ui::Row<F>& row : layout) {
    auto* control = dynamic_cast<ui::Control*>(form.Find(row.name));
    if (!control) continue;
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
