#include "spell/misspelled_dialog.h"

#include "display/drawing.h"
#include "shell/beep.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "spell/personal_words.h"
#include "spell/spell_check_pass.h"
#include "spell/store_word_dialog.h"

namespace speller {
namespace {

constexpr uint8_t kEnter = 13, kSpace = 32, kEsc = 27;
constexpr uint8_t kScanF4 = 0x3E;

// Reads BIOS keys until one of the dialog's four; the others are dropped.
uint16_t WaitForAnswerKey(Program& p) {
  for (;;) {
    if (!BiosKeyWaiting(p)) continue;
    const uint16_t key = BiosReadKey(p);
    const uint8_t ascii = uint8_t(key & 0xFF);
    if (ascii == kEnter || ascii == kSpace || ascii == kEsc || (key >> 8) == kScanF4) return key;
  }
}

}  // namespace

// The box below the word's row, or above it near the window's foot. VGA
// keeps a band of 84 lines under it; the Hercules pass has saved the whole
// page just before the highlight, so putting that back takes box and
// highlight away at once.
MisspelledResult ShowMisspelledDialog(Program& p, int cells) {
  const EditorState& e = p.editor;
  const bool vga = p.vga();
  if (vga) {
    const int16_t r = int16_t(e.cursorRow >= 17 ? e.cursorRow - 6 : e.cursorRow);
    SaveScreenBand(p, int16_t(20 * r + 47), 84);
    ShowDialogImage(p, int16_t(20 * r + 53), 2);
  } else {
    const int16_t r = int16_t(e.cursorRow >= 12 ? e.cursorRow - 5 : e.cursorRow);
    ShowDialogImage(p, DialogPicture::MisspelledWord, int16_t(20 * r + 67), 5);
  }
  Beep(p, 75, 440);
  FlushKeyboard(p);  // keys typed before the box appeared do not answer it

  const uint16_t key = WaitForAnswerKey(p);
  if (vga) {
    InvertCells(p, int16_t(20 * e.cursorRow + 24), int16_t(e.cursorColumn - e.leftColumn + 2), int16_t(cells));
    RestoreScreenBand(p);
  } else {
    RestoreScreenPage(p);
  }

  const uint8_t ascii = uint8_t(key & 0xFF);
  if (ascii == kEnter) return {MisspelledAnswer::Edit, 0};
  if (ascii == kSpace) return {MisspelledAnswer::Skip, 0};
  if (ascii == kEsc) return {MisspelledAnswer::Accept, 0};

  const int n = ChooseWordExtent(p, cells);
  if (n == 0) {
    if (vga) RestoreScreenBand(p);
    ShowProgressBox(p);
    return {MisspelledAnswer::StoreCancelled, 0};
  }
  const LineRecord& line = *e.currentLine;
  const int at = p.editor.cursorByte - 1;
  const int length = AppendPersonalWord(p, line.text.get() + at, line.capacity - at, n);
  // VGA: takes the store-word box away where it lay inside the band; the
  // Hercules dialog has put its page back itself.
  if (vga) RestoreScreenBand(p);
  return {MisspelledAnswer::Store, length};
}

}  // namespace speller
