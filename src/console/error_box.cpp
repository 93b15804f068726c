// The error box with its four messages.
#include "console/error_box.h"

#include "console/console.h"
#include "console/keyboard_input.h"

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
constexpr uint8_t kEscKey = 27;

}  // namespace

const std::array<const uint8_t*, 4> ErrorMessageTable = {kMessage0, kMessage1, kMessage2,
                                                         kMessage3};

void ShowErrorBox(Console& c, int16_t n) {
  if (n < 0 || n >= int16_t(ErrorMessageTable.size())) return;
  c.display.DrawErrorBox(ErrorMessageTable[size_t(n)]);
  WaitForKey(c, kEscKey);
}

}  // namespace speller
