/*
 * Computes window scale and picture placement from sizes alone, keeping no state. ShownHeight
 * gives the height that the other two functions take as shownHeight, while FitPicture also needs
 * the true pixel height to judge sharpness.
 */
#include "host/window_fit.h"

#include <algorithm>
#include <cmath>

namespace speller {

int ShownHeight(int width, int height, bool squarePixels) { return squarePixels ? height : width * 3 / 4; }

int DefaultScale(int width, int shownHeight, int usableWidth, int usableHeight, int borderWidth,
                 int borderHeight) {
  if (width <= 0 || shownHeight <= 0) return 1;
  const int k = std::min((usableWidth - borderWidth) / width, (usableHeight - borderHeight) / shownHeight);
  // Borders larger than the screen make k zero or negative; the window then opens at factor 1.
  return std::max(k, 1);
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
  // Both sides must be whole multiples of the real pixels. A 720x348 picture shown 540 high in a
  // 1440x1080 window has factor 2, yet 1080 is no multiple of 348, so preX = 2 and preY = 4.
  f.sharp = f.width % width == 0 && f.height % height == 0;
  if (!f.sharp) {
    f.preX = std::max(1, (f.width + width - 1) / width);
    f.preY = std::max(1, (f.height + height - 1) / height);
  }
  return f;
}

}  // namespace speller
