// The misspelled-word dialog: drawn once at start-up into video memory past
// the visible screen, by the ordinary operations with RowTable pointed there,
// and later only copied onto the screen.
#include "display/drawing.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

// "พ บ ค ํา ส ะ ก ด ผิ ด": misspelled word found.
constexpr uint8_t kTitle[] = {0xBE, 0x20, 0xBA, 0x20, 0xA4, 0x20, 0xED, 0xD2, 0x20, 0xCA, 0x20,
                              0xD0, 0x20, 0xA1, 0x20, 0xB4, 0x20, 0xBC, 0xD4, 0x20, 0xB4, 0x00};
// "แก้ไข": correct it.
constexpr uint8_t kEdit[] = {0xE1, 0xA1, 0xE9, 0xE4, 0xA2, 0x00};
// "ข้ามไปและถือว่าคำนี้ถูกต้อง": skip and regard this word as correct.
constexpr uint8_t kAccept[] = {0xA2, 0xE9, 0xD2, 0xC1, 0xE4, 0xBB, 0xE1, 0xC5, 0xD0, 0xB6,
                               0xD7, 0xCD, 0xC7, 0xE8, 0xD2, 0xA4, 0xD3, 0xB9, 0xD5, 0xE9,
                               0xB6, 0xD9, 0xA1, 0xB5, 0xE9, 0xCD, 0xA7, 0x00};
// "ข้ามไป": skip.
constexpr uint8_t kSkip[] = {0xA2, 0xE9, 0xD2, 0xC1, 0xE4, 0xBB, 0x00};
// "เก็บคำ": store the word.
constexpr uint8_t kStore[] = {0xE0, 0xA1, 0xE7, 0xBA, 0xA4, 0xD3, 0x00};

const uint8_t* Ascii(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

void DrawMisspelledWordDialog(Program& p) {
  DrawingSettings& s = p.display.settings;
  s.textBackground = 3;
  s.boxFill = 3;
  s.frameColour = 15;
  SetTextColour(p, 15);
  FillRect(p, 46, 16, 608, 58, 0);
  DrawTextBold(p, 51, 30, 0, kTitle);
  DrawHLine(p, 71, 10, 614, 0);
  DrawOutline(p, 46, 16, 608, 58, 0);
  DrawOutline(p, 48, 18, 604, 54, 0);
  DrawText(p, 75, 12, 0, kEdit);
  DrawText(p, 75, 43, 0, kAccept);
  DrawText(p, 75, 29, 0, kSkip);
  DrawText(p, 75, 70, 0, kStore);
  SetTextColour(p, 4);
  DrawKeyCap(p, 75, 4, 0, Ascii("Enter"));
  DrawKeyCap(p, 75, 18, 0, Ascii("SpaceBar"));
  DrawKeyCap(p, 75, 37, 0, Ascii("Esc"));
  DrawKeyCap(p, 75, 65, 0, Ascii("F4"));
}

}  // namespace

int PrerenderDialogs(Program& p) {
  PointRowTableOffScreen(p);
  DrawMisspelledWordDialog(p);  // lands at 56000 + 80*y, lines 46 to 103
  FillWindowRowTable(p);
  PointRowTableAtScreen(p);
  ClearScreen(p, 0);
  return 1;
}

void ShowDialogImage(Program& p, int16_t y, int16_t col) {
  vga::CopyBegin(p);
  for (int i = 0; i < vga::kDialogLines; ++i) {
    for (int j = 0; j < vga::kDialogBytes; ++j) {
      uint16_t target;
      if (!vga::CellOffset(p, y + i, col + j, target)) continue;
      vga::CopyByte(p, uint16_t(vga::kDialogImage + vga::kBytesPerLine * i + j), target);
    }
  }
  vga::SetMask(p, 0xFF);
}

}  // namespace speller
