// The About picture's zoom transition: a progress value runs from 0 to 100 in steps of 4, one
// step at least every 40 ms, and at each step the picture is drawn zoomed out towards its
// bottom-right corner until, at 100, it stands whole and unscaled.
#pragma once

namespace orvex::about {

inline constexpr int kZoomStep = 4;         // percent per step: 25 steps
inline constexpr int kZoomDelayMs = 40;     // at least this long between two drawn steps
inline constexpr int kZoomSteps = 100 / kZoomStep;

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// At progress p (percent), the part of the picture of p percent of its width and height at its
// bottom-right corner (source) is stretched over the rectangle from (W·p/100 − W, H·p/100 − H)
// to (W, H) (destination), W × H being the picture's size. At 0 the source is empty.
struct ZoomFrame {
  Rect source;
  Rect destination;
};

ZoomFrame ZoomFrameAt(int progress, int width, int height);

}  // namespace orvex::about
