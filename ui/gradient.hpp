// A gradient background: its colours laid out from the top edge to the bottom, each transition
// between neighbours taking an equal share of the height, drawn as `steps` full-width bands
// whose colour steps evenly from one colour to the next (the last band is the next colour).
#pragma once

#include <vector>

#include "ui/control.hpp"

namespace ui {

class Gradient : public PaintedControl {
 public:
  explicit Gradient(const ControlArgs& args);
  void SetColors(std::vector<Color> colors);
  const std::vector<Color>& Colors() const { return colors_; }
  void SetSteps(int steps);

 protected:
  void Paint(HDC dc, const RECT& client) const override;

 private:
  std::vector<Color> colors_;
  int steps_;
};

}  // namespace ui
