// The tab-order rule of a layout, portable so it is tested natively. A control's tab order is
// its position among the siblings that take part in tabbing, as in the class library: a control
// that names its order takes that place, and the controls that name none fill the places left,
// in table order. Orders beyond the last place, or given twice, keep their relative order after
// the places before them.
#pragma once

#include <cstddef>
#include <vector>

namespace ui {

// orders: one entry per sibling in table order, the order it names or -1 for none.
// Returns the siblings' indices in tab order.
std::vector<std::size_t> TabSequence(const std::vector<int>& orders);

}  // namespace ui
