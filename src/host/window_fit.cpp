/*
 * Turns picture, screen and window sizes into rectangles, keeping no state between calls.
 * ShownHeight comes first: its result is the height that PlaceWindow uses for the opening window
 * and FitPicture for each drawing. Sizes of zero or less give back a default rectangle instead of
 * a division by zero.
 */
#include "host/window_fit.h"

#include <algorithm>
#include <cmath>

namespace speller {

int ShownHeight(int width, int height, bool squarePixels) { return squarePixels ? height : width * 3 / 4; }

ScreenRect PlaceWindow(const ScreenRect& usable, const WindowFrame& frame, int width, int shownHeight, int scale) {
  ScreenRect w;
  // At least 1, so that the clamps below have an upper bound no smaller than their lower one.
  const int roomWidth = std::max(1, usable.width - frame.left - frame.right);
  const int roomHeight = std::max(1, usable.height - frame.top - frame.bottom);
  if (width <= 0 || shownHeight <= 0) return w;
  const int fits = std::min(roomWidth / width, roomHeight / shownHeight);
  if (fits >= 1) {
    // A scale too large for the screen is cut to the largest that fits.
    const int k = scale > 0 ? std::min(scale, fits) : fits;
    w.width = k * width;
    w.height = k * shownHeight;
  } else {
    // Smaller than the picture itself: its shape kept, the picture scaled
    // down into it.
    const double f = std::min(double(roomWidth) / width, double(roomHeight) / shownHeight);
    w.width = std::clamp(int(width * f), 1, roomWidth);
    w.height = std::clamp(int(shownHeight * f), 1, roomHeight);
  }
  const int outerWidth = w.width + frame.left + frame.right;
  const int outerHeight = w.height + frame.top + frame.bottom;
  // The position is that of the inside, hence the added frame; a window too large to centre starts
  // at the usable edge.
  w.x = usable.x + std::max(0, (usable.width - outerWidth) / 2) + frame.left;
  w.y = usable.y + std::max(0, (usable.height - outerHeight) / 2) + frame.top;
  return w;
}

PictureFit FitPicture(int width, int height, int shownHeight, int windowWidth, int windowHeight) {
  PictureFit f;
  if (width <= 0 || height <= 0 || shownHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return f;
  const double factor = std::min(double(windowWidth) / width, double(windowHeight) / shownHeight);
  const int whole = int(std::floor(factor));
  // A window that is a whole factor of the shown size, to within a pixel:
  // exactly that factor.
  if (whole >= 1 && (factor - whole) * std::max(width, shownHeight) < 1.0) {
    f.width = width * whole;
    f.height = shownHeight * whole;
  } else {
    f.width = std::max(1, int(std::lround(width * factor)));
    f.height = std::max(1, int(std::lround(shownHeight * factor)));
  }
  f.width = std::min(f.width, windowWidth);
  f.height = std::min(f.height, windowHeight);
  f.x = (windowWidth - f.width) / 2;
  f.y = (windowHeight - f.height) / 2;
  // Tested against the stored height: 720x348 shown 540 high is not sharp at factor 1, as 540 %
  // 348 is 192.
  f.sharp = f.width % width == 0 && f.height % height == 0;
  if (!f.sharp) {
    // Rounded up, so the later smoothing only shrinks: 348 rows drawn 540 high get preY 2, that is
    // 696 rows.
    f.preX = std::max(1, (f.width + width - 1) / width);
    f.preY = std::max(1, (f.height + height - 1) / height);
  }
  return f;
}

}  // namespace speller
