// Where the picture goes in the window: the first window's size and place,
// and the picture filling a window of any size with its shape kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "host/window_fit.h"

namespace speller {
namespace {

TEST(WindowFit, ShownHeightKeepsTheMonitorsShape) {
  EXPECT_EQ(ShownHeight(640, 480, false), 480);
  EXPECT_EQ(ShownHeight(640, 480, true), 480);
  EXPECT_EQ(ShownHeight(720, 348, false), 540);
  EXPECT_EQ(ShownHeight(720, 348, true), 348);
}

// The first window on every screen from 800x600 to 3840x2160, both builds,
// with and without a window manager (a title bar and a frame, a panel that
// takes part of the screen): the framed window lies wholly in the usable
// area, centred, at the largest whole factor that fits (or the one asked
// for, when it fits), else as large as fits with the picture's shape.
TEST(WindowFit, TheFirstWindowLiesWhollyOnTheUsableScreen) {
  struct Screen {
    int width, height;
  };
  const Screen screens[] = {{800, 600},   {1024, 768},  {1280, 720},  {1280, 800},  {1280, 1024}, {1366, 768},
                            {1440, 900},  {1536, 864},  {1600, 900},  {1680, 1050}, {1920, 1080}, {1920, 1200},
                            {2560, 1080}, {2560, 1440}, {3440, 1440}, {3840, 2160}};
  struct Desktop {
    const char* name;
    int panelTop, panelBottom;
    WindowFrame frame;
  };
  const Desktop desktops[] = {
      {"no window manager", 0, 0, {}},
      {"openbox", 0, 0, {20, 1, 5, 1}},
      {"a panel and a tall title bar", 32, 0, {37, 2, 2, 2}},
      {"a dock below", 0, 48, {30, 0, 0, 0}},
  };
  struct Picture {
    const char* name;
    int width, shown;
  };
  const Picture pictures[] = {{"VGA", 640, 480}, {"Hercules 4:3", 720, 540}, {"Hercules square", 720, 348}};
  for (const Screen& screen : screens)
    for (const Desktop& d : desktops)
      for (const Picture& p : pictures)
        for (int scale : {0, 1, 8}) {
          SCOPED_TRACE(testing::Message() << p.name << " on " << screen.width << "x" << screen.height << ", "
                                          << d.name << ", scale " << scale);
          const ScreenRect usable{0, d.panelTop, screen.width, screen.height - d.panelTop - d.panelBottom};
          const ScreenRect w = PlaceWindow(usable, d.frame, p.width, p.shown, scale);
          // Wholly on the usable area, frame included.
          EXPECT_GE(w.x - d.frame.left, usable.x);
          EXPECT_GE(w.y - d.frame.top, usable.y);
          EXPECT_LE(w.x + w.width + d.frame.right, usable.x + usable.width);
          EXPECT_LE(w.y + w.height + d.frame.bottom, usable.y + usable.height);
          // The picture's shape, at the largest whole factor that fits.
          const int room = std::min((usable.width - d.frame.left - d.frame.right) / p.width,
                                    (usable.height - d.frame.top - d.frame.bottom) / p.shown);
          if (room >= 1) {
            const int k = scale == 0 ? room : std::min(scale, room);
            EXPECT_EQ(w.width, k * p.width);
            EXPECT_EQ(w.height, k * p.shown);
          } else {
            EXPECT_NEAR(double(w.width) / w.height, double(p.width) / p.shown, 0.01);
          }
          // Centred: the space left and right (and above and below) differs
          // by at most a pixel.
          const int left = w.x - d.frame.left - usable.x;
          const int right = usable.x + usable.width - (w.x + w.width + d.frame.right);
          const int above = w.y - d.frame.top - usable.y;
          const int below = usable.y + usable.height - (w.y + w.height + d.frame.bottom);
          EXPECT_LE(std::abs(left - right), 1);
          EXPECT_LE(std::abs(above - below), 1);
        }
}

// The two windows that ran off a 1920x1080 screen: VGA 1280x960 and
// Hercules 1440x1080, each placed at its factor-1 centre and then enlarged.
TEST(WindowFit, TheWindowsThatRanOffAFullHdScreenNowFit) {
  const ScreenRect screen{0, 0, 1920, 1080};
  const WindowFrame openbox{20, 1, 5, 1};
  const ScreenRect vga = PlaceWindow(screen, openbox, 640, 480, 0);
  EXPECT_EQ(vga.width, 1280);
  EXPECT_EQ(vga.height, 960);
  EXPECT_EQ(vga.x, 320);
  EXPECT_EQ(vga.y, 67);  // (1080 - 985) / 2 for the frame's top, then the title bar
  const ScreenRect herc = PlaceWindow(screen, openbox, 720, 540, 0);
  EXPECT_EQ(herc.width, 720) << "1440x1080 cannot fit with a title bar";
  EXPECT_EQ(herc.height, 540);
  EXPECT_EQ(herc.y, 20 + (1080 - 565) / 2);
  // A screen smaller than the picture itself.
  const ScreenRect tiny = PlaceWindow({0, 0, 640, 400}, openbox, 640, 480, 0);
  EXPECT_EQ(tiny.height, 375);
  EXPECT_EQ(tiny.width, 500);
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
