// The zoom transition's geometry: which part of the picture is stretched over which rectangle
// at a given progress, for the 400 x 300 credits picture.
#include <gtest/gtest.h>

#include "about/zoom_frame.hpp"

namespace {

using orvex::about::Rect;
using orvex::about::ZoomFrameAt;

TEST(ZoomFrame, BottomRightPartStretchedTowardsTheCorner) {
  const struct {
    int progress;
    Rect source;
    Rect destination;
  } cases[] = {
      // Nothing of the picture yet.
      {0, {400, 300, 0, 0}, {-400, -300, 800, 600}},
      // The first step: 16 x 12 pixels at the corner over 784 x 588 pixels ending at (400, 300).
      {4, {384, 288, 16, 12}, {-384, -288, 784, 588}},
      {50, {200, 150, 200, 150}, {-200, -150, 600, 450}},
      // Truncated towards zero: 400 · 33 / 100 = 132, 300 · 33 / 100 = 99.
      {33, {268, 201, 132, 99}, {-268, -201, 668, 501}},
      // The end: whole and unscaled.
      {100, {0, 0, 400, 300}, {0, 0, 400, 300}},
      // Out of range values are held to 0 .. 100.
      {120, {0, 0, 400, 300}, {0, 0, 400, 300}},
      {-5, {400, 300, 0, 0}, {-400, -300, 800, 600}},
  };
  for (const auto& c : cases) {
    const auto frame = ZoomFrameAt(c.progress, 400, 300);
    EXPECT_EQ(frame.source, c.source) << "progress " << c.progress;
    EXPECT_EQ(frame.destination, c.destination) << "progress " << c.progress;
  }
}

TEST(ZoomFrame, DestinationAlwaysEndsAtTheBottomRightCorner) {
  for (int p = 0; p <= 100; p += orvex::about::kZoomStep) {
    const auto d = ZoomFrameAt(p, 400, 300).destination;
    EXPECT_EQ(d.left + d.width, 400) << p;
    EXPECT_EQ(d.top + d.height, 300) << p;
  }
  EXPECT_EQ(orvex::about::kZoomSteps, 25);
}

}  // namespace
