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

// A rectangle on the screen, in screen pixels.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};
// What the window manager adds around the window's inside: the title bar
// (usually on top) and the frame.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The window's first size and place: its inside (what SDL sizes and places;
// the frame lies around it), chosen so that the framed window lies wholly
// within the usable area (the screen less the panels) and centred in it.
// The size is the picture (width by shownHeight) at the largest whole
// factor that fits, or at `scale` when one is asked for (0: none) and fits;
// when not even factor 1 fits, the largest size of the picture's shape that
// does.
ScreenRect PlaceWindow(const ScreenRect& usable, const WindowFrame& frame, int width, int shownHeight, int scale);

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
