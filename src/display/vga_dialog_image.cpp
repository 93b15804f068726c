// The VGA misspelled-word dialog: drawn once at start-up into video memory
// past the visible screen, by the ordinary operations with RowTable pointed
// there, and later only copied onto the screen by latches.
#include <algorithm>

#include "display/screen_texts.h"
#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {

void VgaDisplay::DrawMisspelledWordDialog() {
  SetStyle({.background = 3, .fill = 3, .frame = 15, .ink = 15});
  SetTextColour(15);
  FillRect(46, 16, 608, 58, 0);
  DrawTextBold(51, 30, 0, kTitle);
  DrawHLine(71, 10, 614, 0);
  DrawOutline(46, 16, 608, 58, 0);
  DrawOutline(48, 18, 604, 54, 0);
  DrawText(75, 12, 0, kEdit);
  DrawText(75, 43, 0, kAccept);
  DrawText(75, 29, 0, kSkip);
  DrawText(75, 70, 0, kStore);
  SetTextColour(4);
  DrawKeyCap(75, 4, 0, Tis("Enter"));
  DrawKeyCap(75, 18, 0, Tis("SpaceBar"));
  DrawKeyCap(75, 37, 0, Tis("Esc"));
  DrawKeyCap(75, 65, 0, Tis("F4"));
}

bool VgaDisplay::PrerenderDialogs() {
  vga::PointRowTableOffScreen(*this);
  DrawMisspelledWordDialog();  // lands at 56000 + 80*y, lines 46 to 103
  FillWindowRowTable();
  vga::PointRowTableAtScreen(*this);
  ClearScreen(0);
  return true;
}

void VgaDisplay::ShowDialogImage(DialogPicture image, int16_t y, int16_t col) {
  if (image != DialogPicture::MisspelledWord) return;  // the VGA keeps no other picture
  vga::CopyBegin(*this);
  // The image's bytes that land on the surface, one REP MOVSB a line.
  const int first = std::max(0, -int(col)), last = std::min(vga::kDialogBytes - 1, vga::kColumns - 1 - col);
  for (int i = 0; i < vga::kDialogLines && first <= last; ++i) {
    uint16_t target;
    if (!vga::CellOffset(*this, y + i, col + first, target)) continue;
    vga::MoveBytes(*this, uint16_t(vga::kDialogImage + vga::kBytesPerLine * i + first), target,
                   uint16_t(last - first + 1));
  }
  vga::SetMask(*this, 0xFF);
}

}  // namespace speller
