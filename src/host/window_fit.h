// Where the window host puts the picture: the window's first size and how
// the picture fills a window of any size. Pure arithmetic, apart from SDL.
//
// The picture is shown in the shape its monitor gave it: 640x480 as it is;
// the Hercules card's 720x348 stretched to 4:3 (720x540 at factor 1), as its
// monitor showed it, unless square pixels are asked for.
#pragma once

namespace speller {

// The height the picture is shown with at factor 1: width * 3/4 at 4:3,
// the picture's own height with square pixels.
int ShownHeight(int width, int height, bool squarePixels);

// The largest whole factor k (at least 1) whose window, k*width by
// k*shownHeight plus the window's borders, fits the usable screen.
int DefaultScale(int width, int shownHeight, int usableWidth, int usableHeight, int borderWidth,
                 int borderHeight);

// How the picture (width x height pixels, shown shownHeight high at factor
// 1) fills a window of windowWidth x windowHeight: as large as fits with its
// shape kept, centred, black around it. When the window is a whole factor
// of the shown size, the picture is drawn at that factor, each pixel a block
// (sharp); otherwise it is first blown up by whole factors (preX, preY) to
// at least the size it is drawn at, and that is scaled smoothly down to the
// rectangle, so edges stay crisp and lines keep even weights.
struct PictureFit {
  int x = 0, y = 0, width = 0, height = 0;  // the rectangle in the window
  bool sharp = true;                        // pixel blocks, no smoothing
  int preX = 1, preY = 1;                   // the whole factors before smoothing
};
PictureFit FitPicture(int width, int height, int shownHeight, int windowWidth, int windowHeight);

}  // namespace speller
