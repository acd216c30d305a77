#include "ui/gradient.hpp"

#include <algorithm>

namespace ui {
namespace {

BYTE Mix(BYTE from, BYTE to, int step, int last) {
  return static_cast<BYTE>(from + (static_cast<int>(to) - from) * step / last);
}

}  // namespace

Gradient::Gradient(const ControlArgs& args)
    : PaintedControl(args),
      colors_(args.settings.colors.begin(), args.settings.colors.begin() + args.settings.colorCount),
      steps_(std::max(1, args.settings.steps)) {
  CreateOwnWindow("OrvexGradient", 0, 0);
}

void Gradient::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Invalidate();
}

void Gradient::SetSteps(int steps) {
  steps_ = std::max(1, steps);
  Invalidate();
}

void Gradient::Paint(HDC dc, const RECT& client) const {
  if (colors_.size() < 2) {
    const COLORREF only = colors_.empty() ? BackgroundColor().Resolve() : colors_.front().Resolve();
    FillRect(dc, &client, BrushHandle(only));
    return;
  }
  const int height = client.bottom;
  const int transitions = static_cast<int>(colors_.size()) - 1;
  const int last_step = std::max(1, steps_ - 1);
  for (int t = 0; t < transitions; ++t) {
    const COLORREF from = colors_[t].Resolve();
    const COLORREF to = colors_[t + 1].Resolve();
    const int top = height * t / transitions;
    const int bottom = height * (t + 1) / transitions;
    for (int band = 0; band < steps_; ++band) {
      const RECT r{0, top + (bottom - top) * band / steps_, client.right, top + (bottom - top) * (band + 1) / steps_};
      if (r.bottom <= r.top) continue;
      const COLORREF color = RGB(Mix(GetRValue(from), GetRValue(to), band, last_step),
                                 Mix(GetGValue(from), GetGValue(to), band, last_step),
                                 Mix(GetBValue(from), GetBValue(to), band, last_step));
      FillRect(dc, &r, BrushHandle(color));
    }
  }
}

}  // namespace ui
