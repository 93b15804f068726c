// The help screen of F1.
#include <iterator>

#include "display/drawing.h"
#include "shell/dialogs.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "shell/tis.h"

namespace speller {
namespace {

const uint8_t* const kPress = Tis("\xA1\xB4");  // กด
constexpr uint8_t kEsc = 27;

// The maker line: the product and who it is for (โปรแกรมตรวจคำสะกดภาษาไทย
// สำหรับนักเขียน, a Thai spelling checker for writers).
const uint8_t* const kMaker =
    Tis("Tarnvalesk  \xE2\xBB\xC3\xE1\xA1\xC3\xC1\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4\xC0\xD2\xC9"
        "\xD2\xE4\xB7\xC2\xCA\xD3\xCB\xC3\xD1\xBA\xB9\xD1\xA1\xE0\xA2\xD5\xC2\xB9");

struct HelpLine {
  int16_t y, keyColumn;
  const char* key;
  const char* text;
};
const HelpLine kLines[] = {
    // จัดเก็บแฟ้มข้อมูล (Save)
    {131, 19, "F2", "\xA8\xD1\xB4\xE0\xA1\xE7\xBA\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5 (Save)"},
    // อ่านแฟ้มข้อมูลใหม่ (Load) หรือ เลิกตรวจคำสะกด
    {155, 19, "F3",
     "\xCD\xE8\xD2\xB9\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xE3\xCB\xC1\xE8 (Load) \xCB\xC3\xD7\xCD "
     "\xE0\xC5\xD4\xA1\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4"},
    // เก็บคำเข้า Personal Dictionary
    {181, 19, "F4", "\xE0\xA1\xE7\xBA\xA4\xD3\xE0\xA2\xE9\xD2 Personal Dictionary"},
    // เริ่มต้นตรวจคำสะกด ตั้งแต่ตำแหน่งที่ cursor อยู่
    {206, 19, "F5",
     "\xE0\xC3\xD4\xE8\xC1\xB5\xE9\xB9\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4 "
     "\xB5\xD1\xE9\xA7\xE1\xB5\xE8\xB5\xD3\xE1\xCB\xB9\xE8\xA7\xB7\xD5\xE8 cursor \xCD\xC2\xD9\xE8"},
    // รหัสของแฟ้มข้อมูลเป็น รหัส เกษตร
    {231, 19, "F9",
     "\xC3\xCB\xD1\xCA\xA2\xCD\xA7\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xE0\xBB\xE7\xB9 \xC3\xCB\xD1\xCA "
     "\xE0\xA1\xC9\xB5\xC3"},
    {261, 18, "F10", "\xE4\xB7\xC2 / English"},  // ไทย / English
};

// The Hercules F5 text: เริ่มต้น/หยุด ตรวจคำสะกด ตั้งแต่ตำแหน่งที่ cursor อยู่ (start or
// stop spell checking from where the cursor is).
const char* const kHercF5Text =
    "\xE0\xC3\xD4\xE8\xC1\xB5\xE9\xB9/\xCB\xC2\xD8\xB4 \xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4 "
    "\xB5\xD1\xE9\xA7\xE1\xB5\xE8\xB5\xD3\xE1\xCB\xB9\xE8\xA7\xB7\xD5\xE8 cursor \xCD\xC2\xD9\xE8";
constexpr int16_t kHercRows[] = {119, 139, 169, 199, 229, 259};
constexpr size_t kF5Line = 3;

void ShowHercHelp(Program& p) {
  SetCursorShown(p, 0);
  SaveScreenPage(p);
  DrawOutline(p, 65, 126, 504, 240, 1);
  DrawVLine(p, 65, 127, 240, 1);
  DrawVLine(p, 65, 628, 240, 1);
  FillRect(p, 66, 128, 500, 14, 2);
  FillRect(p, 80, 608, 20, 224, 2);
  ShowDialogImage(p, DialogPicture::Help, 80, 13);
  WaitForKey(p, kEsc);
  RestoreScreenPage(p);
  SetCursorShown(p, 1);
}

}  // namespace

void DrawHelpPicture(Program& p) {
  DrawBox(p, 80, 104, 504, 240, 1, 1);
  DrawTextBold(p, 82, 25, 1, kMaker);
  for (int16_t y : {102, 103, 296, 297}) DrawHLine(p, y, 104, 504, 1);
  for (size_t i = 0; i < std::size(kLines); ++i) {
    const HelpLine& line = kLines[i];
    DrawKeyCap(p, kHercRows[i], 22, 1, Tis(line.key));
    DrawText(p, kHercRows[i], 29, 1, Tis(i == kF5Line ? kHercF5Text : line.text));
  }
  DrawText(p, 297, 61, 1, kPress);
  DrawKeyCap(p, 297, 65, 1, Tis("Esc"));
}

void ShowHelp(Program& p) {
  if (!p.vga()) return ShowHercHelp(p);
  DrawingSettings& s = p.display.settings;
  SetCursorShown(p, 0);
  SaveScreenBand(p, 74, 256);
  s.textBackground = 8;
  s.boxFill = 8;
  s.textColour = 11;
  s.frameColour = 14;
  DrawBox(p, 90, 88, 464, 240, 0, 0);
  // The maker line: the product and who it is for (โปรแกรมตรวจคำสะกดภาษาไทย
  // สำหรับนักเขียน, a Thai spelling checker for writers).
  DrawTextBold(p, 99, 21, 0, kMaker);
  for (const HelpLine& line : kLines) {
    DrawKeyCap(p, line.y, line.keyColumn, 0, Tis(line.key));
    DrawText(p, line.y, 26, 0, Tis(line.text));
  }
  DrawText(p, 299, 57, 0, kPress);
  s.textColour = 14;
  for (int16_t y : {124, 126, 290, 292}) DrawHLine(p, y, 88, 464, 0);
  s.textColour = 12;
  DrawKeyCap(p, 299, 61, 0, Tis("Esc"));
  s.frameColour = 0;
  s.textBackground = 0;
  FillRect(p, 75, 103, 464, 15, 0);
  FillRect(p, 90, 552, 15, 225, 0);

  WaitForKey(p, kEsc);
  RestoreScreenBand(p);
  s.boxFill = 4;
  s.frameColour = 14;
  s.textBackground = 1;
  s.textColour = 14;
  SetCursorShown(p, 1);
}

}  // namespace speller
