// A flat progress gauge: white background, a one-pixel border (black unless the layout says
// otherwise), a navy bar growing from the left in proportion to the progress, and the
// percentage followed by " %" centred in bold, white over the bar and navy beside it. The
// progress is clamped to the range (0..100 unless set). The window text is the text shown
// ("42 %"), so a test can read it with WM_GETTEXT (sent to the window; it is not stored, so
// GetWindowText from another process, which does not ask the window, reads nothing).
#pragma once

#include <string>

#include "ui/control.hpp"

namespace ui {

class Gauge : public PaintedControl {
 public:
  explicit Gauge(const ControlArgs& args);
  int Progress() const { return progress_; }
  void SetProgress(int progress);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetRange(int min, int max);
  int Percent() const;
  std::string Text() const { return std::to_string(Percent()) + " %"; }

 protected:
  void Paint(HDC dc, const RECT& client) const override;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void Changed();
  // The width in pixels of the bar drawn inside the frame of a client area `client`.
  int BarWidth(const RECT& client) const;
  int ShownBarWidth() const;

  int min_;
  int max_;
  int progress_;
  Color border_;
  Color bar_ = colors::Navy;
};

}  // namespace ui
