// Where the picture goes in the window: the first window's factor, and the
// picture filling a window of any size with its shape kept.
#include <gtest/gtest.h>

#include "host/window_fit.h"

namespace speller {
namespace {

TEST(WindowFit, ShownHeightKeepsTheMonitorsShape) {
  EXPECT_EQ(ShownHeight(640, 480, false), 480);
  EXPECT_EQ(ShownHeight(640, 480, true), 480);
  EXPECT_EQ(ShownHeight(720, 348, false), 540);
  EXPECT_EQ(ShownHeight(720, 348, true), 348);
}

TEST(WindowFit, DefaultScaleIsTheLargestWholeFactorThatFits) {
  struct Case {
    int width, shown, usableWidth, usableHeight, borderWidth, borderHeight, scale;
  };
  const Case cases[] = {
      {640, 480, 1366, 740, 0, 0, 1},     // a small laptop: 2x would hide the status row
      {640, 480, 1920, 1050, 0, 30, 2},   // 960 lines and the title bar fit
      {640, 480, 1280, 989, 0, 30, 1},    // one line short for 2x with the title bar
      {640, 480, 2560, 1400, 4, 30, 2},
      {640, 480, 3840, 2110, 0, 30, 4},
      {720, 540, 1920, 1050, 0, 30, 1},   // Hercules at 4:3
      {720, 348, 1920, 1050, 0, 30, 2},   // Hercules with square pixels
      {640, 480, 320, 200, 0, 0, 1},      // never below 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.shown << " on " << c.usableWidth << "x" << c.usableHeight);
    EXPECT_EQ(DefaultScale(c.width, c.shown, c.usableWidth, c.usableHeight, c.borderWidth, c.borderHeight), c.scale);
  }
}

TEST(WindowFit, PictureFillsTheWindowWithItsShapeKept) {
  struct Case {
    int width, height, shown, windowWidth, windowHeight;
    PictureFit fit;
  };
  const Case cases[] = {
      // A whole factor: pixel blocks, nothing smoothed.
      {640, 480, 480, 640, 480, {0, 0, 640, 480, true, 1, 1}},
      {640, 480, 480, 1280, 960, {0, 0, 1280, 960, true, 1, 1}},
      // Maximised on 1366x740: as large as the height allows, centred,
      // blown up twice and smoothed down.
      {640, 480, 480, 1366, 740, {189, 0, 987, 740, false, 2, 2}},
      // Wider than 4:3: black bars left and right; taller: above and below.
      {640, 480, 480, 1600, 960, {160, 0, 1280, 960, true, 1, 1}},
      {640, 480, 480, 1280, 1200, {0, 120, 1280, 960, true, 1, 1}},
      // Smaller than the picture: smoothed down directly.
      {640, 480, 480, 320, 240, {0, 0, 320, 240, false, 1, 1}},
      // The Hercules picture at 4:3: every line taller than a pixel, so
      // always smoothed; whole widths stay whole.
      {720, 348, 540, 720, 540, {0, 0, 720, 540, false, 1, 2}},
      {720, 348, 540, 1440, 1080, {0, 0, 1440, 1080, false, 2, 4}},
      // With square pixels it is a plain whole factor.
      {720, 348, 348, 1440, 696, {0, 0, 1440, 696, true, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.windowWidth << "x" << c.windowHeight);
    const PictureFit f = FitPicture(c.width, c.height, c.shown, c.windowWidth, c.windowHeight);
    EXPECT_EQ(f.x, c.fit.x);
    EXPECT_EQ(f.y, c.fit.y);
    EXPECT_EQ(f.width, c.fit.width);
    EXPECT_EQ(f.height, c.fit.height);
    EXPECT_EQ(f.sharp, c.fit.sharp);
    EXPECT_EQ(f.preX, c.fit.preX);
    EXPECT_EQ(f.preY, c.fit.preY);
  }
}

}  // namespace
}  // namespace speller
