// The error box with its four messages.
#include "shell/error_box.h"

#include "display/drawing.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"

namespace speller {

namespace {

// "หน่วยความจำไม่พอ" (not enough memory)
constexpr uint8_t kMessage0[] = {0xCB, 0xB9, 0xE8, 0xC7, 0xC2, 0xA4, 0xC7, 0xD2, 0xC1,
                                 0xA8, 0xD3, 0xE4, 0xC1, 0xE8, 0xBE, 0xCD, 0};
// "อ่านแฟ้มข้อมูลไม่ได้" (cannot read the file)
constexpr uint8_t kMessage1[] = {0xCD, 0xE8, 0xD2, 0xB9, 0xE1, 0xBF, 0xE9, 0xC1, 0xA2, 0xE9, 0xCD,
                                 0xC1, 0xD9, 0xC5, 0xE4, 0xC1, 0xE8, 0xE4, 0xB4, 0xE9, 0};
// "บรรทัดยาวเกิน" (line too long)
constexpr uint8_t kMessage2[] = {0xBA, 0xC3, 0xC3, 0xB7, 0xD1, 0xB4, 0xC2,
                                 0xD2, 0xC7, 0xE0, 0xA1, 0xD4, 0xB9, 0};
// "เขียนแฟ้มข้อมูลไม่ได้" (cannot write the file)
constexpr uint8_t kMessage3[] = {0xE0, 0xA2, 0xD5, 0xC2, 0xB9, 0xE1, 0xBF, 0xE9, 0xC1, 0xA2, 0xE9,
                                 0xCD, 0xC1, 0xD9, 0xC5, 0xE4, 0xC1, 0xE8, 0xE4, 0xB4, 0xE9, 0};
constexpr uint8_t kTitle[] = "Error !";
constexpr uint8_t kPress[] = {0xA1, 0xB4, 0};  // "กด" (press)
constexpr uint8_t kEsc[] = "Esc";
constexpr uint8_t kEscKey = 27;

void DrawVgaBox(Program& p, const uint8_t* message) {
  SaveDrawingSettings(p);
  // The kept colours sit in the upper four bits; the box colours go below.
  DrawingSettings& s = p.display.settings;
  s.boxFill |= 4;
  s.textBackground |= 4;
  s.frameColour |= 14;
  s.textColour |= 14;
  DrawBox(p, 152, 160, 320, 40, 0, 0);
  DrawText(p, 162, 23, 0, kTitle);
  DrawText(p, 162, 32, 0, message);
  DrawText(p, 162, 48, 0, kPress);
  s.textColour = uint8_t((s.textColour & 0xF0) | 13);
  DrawKeyCap(p, 162, 52, 0, kEsc);
  RestoreDrawingSettings(p);
}

void DrawHerculesBox(Program& p, const uint8_t* message) {
  DrawBox(p, 152, 200, 320, 40, 1, 1);
  DrawText(p, 162, 28, 1, kTitle);
  DrawText(p, 162, 37, 1, message);
  DrawText(p, 162, 53, 1, kPress);
  DrawKeyCap(p, 162, 57, 1, kEsc);
}

}  // namespace

const std::array<const uint8_t*, 4> ErrorMessageTable = {kMessage0, kMessage1, kMessage2,
                                                         kMessage3};

void ShowErrorBox(Program& p, int16_t n) {
  if (n < 0 || n >= int16_t(ErrorMessageTable.size())) return;
  if (p.vga())
    DrawVgaBox(p, ErrorMessageTable[size_t(n)]);
  else
    DrawHerculesBox(p, ErrorMessageTable[size_t(n)]);
  WaitForKey(p, kEscKey);
}

}  // namespace speller
