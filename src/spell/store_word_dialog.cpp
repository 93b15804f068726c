#include "spell/store_word_dialog.h"

#include "display/drawing.h"
#include "shell/beep.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "shell/tis.h"
#include "spell/personal_words.h"
#include "spell/spell_check_pass.h"

namespace speller {
namespace {

constexpr uint8_t kScanRight = 0x4D, kScanLeft = 0x4B;
constexpr uint8_t kEnter = 13, kEsc = 27;

// The box drawn anew at a = 20 r each time (VGA).
void DrawStoreWordDialog(Program& p, int16_t r) {
  DrawingSettings& s = p.display.settings;
  const int16_t a = int16_t(20 * r);
  s.textBackground = 3, s.boxFill = 3, s.frameColour = 15, s.textColour = 15;
  FillRect(p, int16_t(a + 47), 81, 464, 58, 0);
  // เ ก็ บ ค ํา เ ข้ า Personal Dictionary (store the word in the personal dictionary)
  DrawTextBold(p, int16_t(a + 53), 21, 0, Tis("\xE0 \xA1\xE7 \xBA \xA4 \xED\xD2 \xE0 \xA2\xE9 \xD2 Personal Dictionary"));
  DrawHLine(p, int16_t(a + 73), 83, 460, 0);
  DrawOutline(p, int16_t(a + 47), 81, 464, 58, 0);
  DrawOutline(p, int16_t(a + 49), 83, 460, 54, 0);
  // ใช้ .. เลื่อน  กด .. เมื่อจบคำ .. ยกเลิกเก็บคำ (use .. to move, press .. when
  // the word ends, .. cancel storing); the gaps hold the arrows and key caps.
  DrawText(p, int16_t(a + 78), 12, 0,
           Tis("\xE3\xAA\xE9      \xE0\xC5\xD7\xE8\xCD\xB9    \xA1\xB4          "
               "\xE0\xC1\xD7\xE8\xCD\xA8\xBA\xA4\xD3         \xC2\xA1\xE0\xC5\xD4\xA1\xE0\xA1\xE7\xBA\xA4\xD3"));
  s.textColour = 4;
  DrawKeyCap(p, int16_t(a + 77), 31, 0, Tis("Return"));
  DrawKeyCap(p, int16_t(a + 77), 50, 0, Tis("Esc"));
  DrawLeftArrow(p, int16_t(a + 86), 15);
  DrawRightArrow(p, int16_t(a + 86), 17);
  s.textColour = 14;
  s.textBackground = 1;
}

bool IsArrow(uint16_t key, uint8_t scan) {
  const uint8_t ascii = uint8_t(key & 0xFF);
  return (key >> 8) == scan && (ascii == 0 || ascii == 0xE0);
}

}  // namespace

// VGA draws the box anew and redraws the line afterwards; the Hercules build
// keeps the whole page under its held picture of the box and puts it back.
int ChooseWordExtent(Program& p, int cells) {
  const EditorState& e = p.editor;
  const bool vga = p.vga();
  const int16_t y = int16_t(20 * e.cursorRow + 24);
  const int c = e.cursorColumn - e.leftColumn;
  // The window's first cell, and the last window column the extent may
  // reach from the cursor's.
  const int first = vga ? 2 : 6;
  const int limit = vga ? 75 : 76;
  if (vga) {
    p.display.settings.invertPlanes = spellHighlight;  // it stays so afterwards
    InvertCells(p, y, int16_t(c + first), int16_t(cells));
    Beep(p, 100, 523);
    DrawStoreWordDialog(p, int16_t(e.cursorRow >= 18 ? e.cursorRow - 5 : e.cursorRow));
  } else {
    Beep(p, 100, 523);
    SaveScreenPage(p);
    InvertCells(p, y, int16_t(c + first), int16_t(cells));
    const int16_t r = int16_t(e.cursorRow > 12 ? e.cursorRow - 4 : e.cursorRow);
    ShowDialogImage(p, DialogPicture::PersonalDictionary, int16_t(20 * r + 47), 16);
  }

  int k = cells;
  uint8_t ascii = 0;
  while (ascii != kEnter && ascii != kEsc) {
    if (!BiosKeyWaiting(p)) continue;
    const uint16_t key = BiosReadKey(p);
    ascii = uint8_t(key & 0xFF);
    if (IsArrow(key, kScanRight)) {
      if (c + k <= limit) {
        InvertCells(p, y, int16_t(c + k + first), 1);
        ++k;
      } else {
        Beep(p, 75, 440);
      }
    } else if (IsArrow(key, kScanLeft)) {
      if (k == 1) {
        Beep(p, 75, 440);
      } else {
        --k;
        InvertCells(p, y, int16_t(c + k + first), 1);
      }
    }
  }
  if (vga) DrawDocumentLine(p, e.currentLine, e.cursorRow);
  else RestoreScreenPage(p);
  return ascii == kEnter ? k : 0;
}

void StoreWordCommand(Program& p) {
  EditorState& e = p.editor;
  SetCursorShown(p, 0);
  LocateCell(p, *e.currentLine, e.cursorColumn);
  const int n = ChooseWordExtent(p, 1);
  const LineRecord& line = *e.currentLine;
  // A cursor past the line's end has no word to store.
  if (n != 0 && p.editor.cursorByte <= line.capacity) {
    const uint8_t* word = line.text.get() + (p.editor.cursorByte - 1);
    const int length = AppendPersonalWord(p, word, line.capacity - (p.editor.cursorByte - 1), n);
    const int count = int(p.personal.personalWordList.size());
    if (count < kMaxPersonalWords) AddPersonalWord(p, word, length, count);
    AdvanceCursor(p, length);
  }
  if (p.vga()) DrawDocumentLine(p, e.currentLine, e.cursorRow);  // Hercules: the page restore did it
  SetCursorShown(p, 1);
}

}  // namespace speller
