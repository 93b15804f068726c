#include "spell/store_word_dialog.h"

#include "console/beep.h"
#include "console/console.h"
#include "console/keyboard_input.h"
#include "spell/personal_state.h"
#include "spell/personal_words.h"
#include "spell/spell_check_pass.h"

namespace speller {
namespace {

constexpr uint8_t kScanRight = 0x4D, kScanLeft = 0x4B;
constexpr uint8_t kEnter = 13, kEsc = 27;

bool IsArrow(uint16_t key, uint8_t scan) {
  const uint8_t ascii = uint8_t(key & 0xFF);
  return (key >> 8) == scan && (ascii == 0 || ascii == 0xE0);
}

}  // namespace

int ChooseWordExtent(Console& c, int cells) {
  const EditorState& e = c.editor;
  Display& d = c.display;
  const int16_t y = int16_t(20 * e.cursorRow + 24);
  const int col = e.cursorColumn - e.leftColumn;
  // The window's first cell, and the last window column the extent may
  // reach from the cursor's.
  const int first = d.profile.firstTextColumn;
  const int limit = d.profile.checkColumns;
  Beep(c.pc, 100, 523);
  d.ShowStoreWordDialog(e.cursorRow, y, int16_t(col + first), int16_t(cells));

  int k = cells;
  uint8_t ascii = 0;
  while (ascii != kEnter && ascii != kEsc) {
    if (Closing(c)) {  // a close cancels the dialog, as Esc does
      ascii = kEsc;
      break;
    }
    if (!BiosKeyWaiting(c)) continue;
    const uint16_t key = BiosReadKey(c);
    ascii = uint8_t(key & 0xFF);
    if (IsArrow(key, kScanRight)) {
      if (col + k <= limit) {
        d.InvertCells(y, int16_t(col + k + first), 1);
        ++k;
      } else {
        Beep(c.pc, 75, 440);
      }
    } else if (IsArrow(key, kScanLeft)) {
      if (k == 1) {
        Beep(c.pc, 75, 440);
      } else {
        --k;
        d.InvertCells(y, int16_t(col + k + first), 1);
      }
    }
  }
  d.TakeAwayStoreWordDialog(e.currentLine, e.cursorRow, e.leftColumn);
  return ascii == kEnter ? k : 0;
}

void StoreWordCommand(Console& c, PersonalState& personal) {
  EditorState& e = c.editor;
  SetCursorShown(c, false);
  LocateCell(e, *e.currentLine, e.cursorColumn);
  const int n = ChooseWordExtent(c, 1);
  const LineRecord& line = *e.currentLine;
  // A cursor past the line's end has no word to store.
  if (n != 0 && e.cursorByte <= line.capacity) {
    const uint8_t* word = line.text.get() + (e.cursorByte - 1);
    bool stored = true;
    const int length =
        AppendPersonalWord(c.pc.dos(), personal, word, line.capacity - (e.cursorByte - 1), n, &stored);
    if (!stored) ReportUnstoredWord(c);
    const int count = int(personal.personalWordList.size());
    if (count < kMaxPersonalWords) AddPersonalWord(c, personal, word, length, count);
    AdvanceCursor(e, length);
  }
  // The dialog has shown the line as it is again; storing the word changes
  // nothing on the screen.
  SetCursorShown(c, true);
}

}  // namespace speller
