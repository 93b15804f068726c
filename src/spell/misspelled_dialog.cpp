#include "spell/misspelled_dialog.h"

#include "console/beep.h"
#include "console/console.h"
#include "console/keyboard_input.h"
#include "spell/personal_state.h"
#include "spell/personal_words.h"
#include "spell/spell_check_pass.h"
#include "spell/store_word_dialog.h"

namespace speller {
namespace {

constexpr uint8_t kEnter = 13, kSpace = 32, kEsc = 27;
constexpr uint8_t kScanF4 = 0x3E;

// Reads BIOS keys until one of the dialog's four; the others are dropped. A
// close answers Enter, which leaves the pass without changing anything.
uint16_t WaitForAnswerKey(Console& c) {
  for (;;) {
    if (Closing(c)) return kEnter;
    if (!BiosKeyWaiting(c)) continue;
    const uint16_t key = BiosReadKey(c);
    const uint8_t ascii = uint8_t(key & 0xFF);
    if (ascii == kEnter || ascii == kSpace || ascii == kEsc || (key >> 8) == kScanF4) return key;
  }
}

}  // namespace

// The box below the word's row, or above it near the window's foot.
MisspelledResult ShowMisspelledDialog(Console& c, PersonalState& personal, int cells) {
  const EditorState& e = c.editor;
  Display& d = c.display;
  d.ShowMisspelledWordDialog(e.cursorRow);
  Beep(c.pc, 75, 440);
  FlushKeyboard(c);  // keys typed before the box appeared do not answer it

  const uint16_t key = WaitForAnswerKey(c);
  d.TakeAwayMisspelledWordDialog(int16_t(20 * e.cursorRow + 24),
                                 int16_t(e.cursorColumn - e.leftColumn + d.profile.firstTextColumn),
                                 int16_t(cells));

  const uint8_t ascii = uint8_t(key & 0xFF);
  if (ascii == kEnter) return {MisspelledAnswer::Edit, 0};
  if (ascii == kSpace) return {MisspelledAnswer::Skip, 0};
  if (ascii == kEsc) return {MisspelledAnswer::Accept, 0};

  // The store-word dialog lay inside the band kept under this one (VGA):
  // putting that back takes it away; the Hercules page is put back alike.
  const int n = ChooseWordExtent(c, cells);
  if (n == 0) {
    d.RestoreScreenBand();
    ShowProgressBox(c);
    return {MisspelledAnswer::StoreCancelled, 0};
  }
  const LineRecord& line = *e.currentLine;
  const int at = e.cursorByte - 1;
  bool stored = true;
  const int length = AppendPersonalWord(c.pc.dos(), personal, line.text.get() + at, line.capacity - at, n, &stored);
  d.RestoreScreenBand();
  if (!stored) ReportUnstoredWord(c);
  return {MisspelledAnswer::Store, length};
}

}  // namespace speller
