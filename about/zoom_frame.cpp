#include "about/zoom_frame.hpp"

#include <algorithm>

namespace orvex::about {

ZoomFrame ZoomFrameAt(int progress, int width, int height) {
  const int p = std::clamp(progress, 0, 100);
  const int part_w = width * p / 100;
  const int part_h = height * p / 100;
  ZoomFrame frame;
  frame.source = {width - part_w, height - part_h, part_w, part_h};
  const int left = part_w - width;
  const int top = part_h - height;
  frame.destination = {left, top, width - left, height - top};
  return frame;
}

}  // namespace orvex::about
