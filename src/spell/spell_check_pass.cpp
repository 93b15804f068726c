#include "spell/spell_check_pass.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "console/beep.h"
#include "console/console.h"
#include "console/keyboard_input.h"
#include "console/window_redraw.h"
#include "platform/regs.h"
#include "spell/dict_code.h"
#include "spell/dictionary.h"
#include "spell/misspelled_dialog.h"
#include "spell/personal_state.h"
#include "spell/personal_words.h"
#include "spell/stop_finder.h"
#include "text/cursor_movement.h"
#include "text/line_record.h"
#include "text/thai_chars.h"

namespace speller {
namespace {

constexpr uint16_t kKeyF5 = 0x3F00, kKeyEsc = 0x011B;
constexpr uint8_t kEnter = 13;

struct PassState {
  bool passRunning = true;
  bool moreLines = true;
  bool pageMoved = false;
  bool latinAccepted = false;
  int spanLength = 0;
  int spanCells = 1;
};

// The current line's block from the cursor's byte on (empty past its end).
std::span<const uint8_t> RestOfLine(const EditorState& e) {
  const LineRecord& line = *e.currentLine;
  const size_t at = e.cursorByte - 1u;
  if (e.cursorByte < 1 || at >= line.capacity) return {};
  return {line.text.get() + at, line.capacity - at};
}

void DrawLineNumber(Console& c) {
  DrawingSettings& s = c.display.settings;
  s.boxFill = 12, s.textBackground = 12;
  c.display.DrawBigNumber(c.editor.lineNumber);
  s.textBackground = 1;
}

// The pass's parts share the console, the dictionary and the personal words.
struct Pass {
  Console& c;
  const Dictionary& dictionary;
  PersonalState& personal;
};

// The English checker through INT 16h; true ("accepted") for a word it
// knows, and for any word when no checker is there. The word goes whole into
// the buffer, so a long Latin word is checked like a short one.
bool LatinWordAccepted(Pc& pc, std::span<const uint8_t> word) {
  std::array<uint8_t, 257> buffer{};
  const size_t n = std::min<size_t>(word.size(), 255);
  buffer[0] = uint8_t(n);
  std::copy_n(word.begin(), n, buffer.begin() + 1);
  const std::span<const uint8_t> wordBuffer(buffer.data(), n + 2);

  Regs presence;
  presence.ax = 0xED00, presence.bx = 0xED0E, presence.dsSi = wordBuffer;
  pc.Int16(presence);
  if (presence.ax != 1) return true;
  Regs check;
  check.ax = 0xED00, check.bx = 0xED01, check.dsSi = wordBuffer;
  pc.Int16(check);
  return check.ax == 0;
}

// The resident checker as the shared rules ask it.
class ResidentEnglishChecker final : public LatinWordChecker {
 public:
  explicit ResidentEnglishChecker(Pc& pc) : pc_(pc) {}
  bool Accepts(std::span<const uint8_t> word) override { return LatinWordAccepted(pc_, word); }

 private:
  Pc& pc_;
};

// The resident Thai checker through INT 16h (AH = 0xED, BH = 0xEE), which
// SPELLER_CHECKER=full installs: the pass asks it where the next Thai stop
// is instead of cutting the line itself.
class ResidentThaiChecker final : public ThaiStopSource {
 public:
  explicit ResidentThaiChecker(Pc& pc) : pc_(pc) {}
  bool present() {
    Regs r;
    r.ax = 0xED00, r.bx = 0xEE0E;
    pc_.Int16(r);
    return r.ax == 1;
  }
  bool NextStop(std::span<const uint8_t> line, size_t from, size_t* start, size_t* length) override {
    if (from >= 0x10000) return false;
    Regs r;
    r.ax = 0xED00, r.bx = 0xEE02, r.cx = uint16_t(from), r.dsSi = line;
    pc_.Int16(r);
    if (r.ax != 1) return false;
    *start = r.dx, *length = r.cx;
    return true;
  }

 private:
  Pc& pc_;
};

// The current line's whole block (empty without a line).
std::span<const uint8_t> CurrentBlock(const EditorState& e) {
  const LineRecord& line = *e.currentLine;
  return {line.text.get(), line.capacity};
}

// Brings the span into the window (redrawing it when it moved) before the
// span is highlighted.
void ShowSpanInWindow(Console& c, PassState& s) {
  EditorState& e = c.editor;
  const int columns = c.display.profile.checkColumns;
  const bool moved = AdjustLeftColumn(e);
  if (!moved && !s.pageMoved && e.cursorColumn + s.spanLength <= e.leftColumn + columns) return;
  if (e.leftColumn == e.cursorColumn) e.leftColumn = int16_t(e.cursorColumn < columns - 1 ? 1 : e.leftColumn - 5);
  if (e.cursorColumn + s.spanLength > e.leftColumn + columns) e.leftColumn = int16_t(e.leftColumn + s.spanLength);
  // The length is in bytes, the columns count cells: a long span of marked
  // letters would push the window past the cursor, so the word's first cell
  // is kept in view.
  e.leftColumn = std::clamp<int16_t>(e.leftColumn, 1, e.cursorColumn);
  RedrawWindow(c);
  s.pageMoved = false;
  // Where the pass keeps the whole page, the page kept for the dialog is the
  // new window.
  c.display.SaveScreenPage();
}

// Esc and a stored word: the word joins the list while there is room.
void AcceptWord(const Pass& pass, int length) {
  std::vector<std::string>& list = pass.personal.personalWordList;
  const std::span<const uint8_t> rest = RestOfLine(pass.c.editor);
  if (int(list.size()) < kMaxPersonalWords && !rest.empty())
    AddPersonalWord(pass.c, pass.personal, rest.data(), std::min<int>(length, int(rest.size())), int(list.size()));
  AdvanceCursor(pass.c.editor, length);
  ShowProgressBox(pass.c);
}

// A span that nothing accepts silently: highlighted, then the rules, then
// the dialog.
void ReportSpan(const Pass& pass, PassState& s, bool acceptedByRule) {
  Console& c = pass.c;
  Display& d = c.display;
  EditorState& e = c.editor;
  ShowSpanInWindow(c, s);
  d.RestoreScreenPage();  // where the pass keeps the page, the box goes before the word is shown
  ShowLineAndColumn(c);
  // The page kept here, without box and highlight, is what the dialog puts
  // back where the pass keeps the page.
  d.SaveScreenPage();
  const int16_t y = int16_t(20 * e.cursorRow + 24);
  const int16_t first = d.profile.firstTextColumn;
  const auto column = [&] { return int16_t(e.cursorColumn - e.leftColumn + first); };
  d.InvertCells(y, column(), int16_t(s.spanCells));
  if (acceptedByRule) {
    Beep(c.pc, 100, 523);
    d.InvertCells(y, column(), int16_t(s.spanCells));
    ShowProgressBox(c);
    AdvanceCursor(e, s.spanLength);
    return;
  }
  const MisspelledResult r = ShowMisspelledDialog(c, pass.personal, s.spanCells);
  switch (r.answer) {
    case MisspelledAnswer::Edit:
      s.passRunning = false;
      break;
    case MisspelledAnswer::Skip:
      AdvanceCursor(e, s.spanLength);
      ShowProgressBox(c);
      break;
    case MisspelledAnswer::Accept:
      AcceptWord(pass, s.spanLength);
      break;
    case MisspelledAnswer::Store:
      s.spanLength = r.length;
      AcceptWord(pass, s.spanLength);
      break;
    case MisspelledAnswer::StoreCancelled:
      break;  // the next cycle finds the same span
  }
}

// Steps 7 to 10 for a span the shared rules have judged: the box goes
// unless the English checker accepted it, then the span is shown.
void CheckSpan(const Pass& pass, PassState& s, const CheckStep& step) {
  Console& c = pass.c;
  EditorState& e = c.editor;
  s.spanLength = step.spanLength;
  s.latinAccepted = step.kind == CheckStepKind::LatinAccepted;
  // The box goes: the band or page kept under it comes back.
  if (!s.latinAccepted) c.display.RestoreScreenBand();

  const std::span<const uint8_t> rest = RestOfLine(e);
  const std::span<const uint8_t> span = rest.first(std::min<size_t>(size_t(s.spanLength), rest.size()));
  s.spanCells = 0;
  for (uint8_t b : span) {
    if (b == 0) break;
    s.spanCells += IsSpacing(b);
  }
  s.spanCells = std::max(s.spanCells, 1);

  if (s.latinAccepted) {
    AdvanceCursor(e, s.spanLength);
    DrawLineNumber(c);
    s.latinAccepted = false;
    return;
  }
  ReportSpan(pass, s, step.kind == CheckStepKind::AcceptedByRule);
}

void NextLine(Console& c, PassState& s) {
  EditorState& e = c.editor;
  if (!e.currentLine->next) {
    s.moreLines = false;
    return;
  }
  LineNumberMoved(e, std::exchange(e.currentLine, e.currentLine->next), 1);
  ++e.lineNumber;
  if (e.cursorRow == e.windowRows) {
    // A new page is only recorded; it is drawn when a word is shown.
    e.cursorRow = 1;
    e.topLine = e.currentLine;
    DrawLineNumber(c);
    s.pageMoved = true;
  } else {
    ++e.cursorRow;
  }
  e.cursorColumn = 1;
  e.cursorByte = 1;
}

// F5 or Esc between two steps ends the pass, and so does a close; other
// keys are dropped.
void ReadStopKey(Console& c, PassState& s) {
  if (!Closing(c)) {
    if (!BiosKeyWaiting(c)) return;
    const uint16_t key = BiosReadKey(c);
    if (key != kKeyF5 && key != kKeyEsc) return;
  }
  AdjustLeftColumn(c.editor);
  RedrawWindow(c);
  s.passRunning = false;
}

void ShowFinished(Console& c) {
  c.display.DrawPassFinishedBox();
  Beep(c.pc, 150, 880);
  Beep(c.pc, 75, 784);
  WaitForKey(c, kEnter);
  c.display.TakeAwayPassFinishedBox();
  c.editor.cursorColumn = 1;
  SetCursorShown(c, false);
  ShowMove(c, DocumentEnd(c.editor));
  SetCursorShown(c, true);
}

}  // namespace

void AdvanceCursor(EditorState& e, int n) {
  const LineRecord& line = *e.currentLine;
  for (int i = 0; i < n; ++i) {
    const size_t at = e.cursorByte - 1u;
    if (at + 1 >= line.capacity || line.text[at] == 0) return;
    ++e.cursorByte;
    if (IsSpacing(line.text[at + 1])) ++e.cursorColumn;
  }
}

void ShowProgressBox(Console& c) { c.display.DrawProgressBox(c.editor.lineNumber); }

void CheckSpelling(Console& c, const Dictionary& dictionary, PersonalState& personal) {
  const Pass pass{c, dictionary, personal};
  ResidentEnglishChecker english(c.pc);
  ResidentThaiChecker engine(c.pc);
  const StopRules rules{dictionary, personal.personalWordList, &english, engine.present() ? &engine : nullptr};
  EditorState& e = c.editor;
  DrawingSettings& d = c.display.settings;
  PassState s;
  ClearKeyQueue(c);
  SetCursorShown(c, false);
  d.invertPlanes = spellHighlight;
  c.display.SaveScreenPage();  // where the pass keeps the page: the one under the box, for the first word
  ShowProgressBox(c);
  LocateCell(e, *e.currentLine, e.cursorColumn);

  while (s.passRunning && s.moreLines) {
    d.boxFill = 12, d.textBackground = 12;
    c.display.UpdateBigNumber(e.lineNumber);
    d.textBackground = 1;

    // Where the rest of the line leads is decided by the rules speller-check
    // shares; what the user sees and hears of each step is decided here.
    const CheckStep step = NextCheckStep(rules, CurrentBlock(e), e.cursorByte - 1u);
    switch (step.kind) {
      case CheckStepKind::LineEnd:
        DrawLineNumber(c);
        NextLine(c, s);
        break;
      case CheckStepKind::LineClean:
        NextLine(c, s);
        break;
      case CheckStepKind::NextSlice:
        AdvanceCursor(e, step.spanStart);  // the next slice of a long line
        break;
      case CheckStepKind::Recheck:
        // A slice cut short: checked again from the span with the rest in view.
        AdvanceCursor(e, step.spanStart);
        break;
      case CheckStepKind::LatinAccepted:
      case CheckStepKind::AcceptedByRule:
      case CheckStepKind::Stop:
        AdvanceCursor(e, step.spanStart);  // the cursor now stands on the span
        CheckSpan(pass, s, step);
        break;
    }
    ReadStopKey(c, s);
  }

  if (s.passRunning) ShowFinished(c);
  d.invertPlanes = 0;
  SetCursorShown(c, true);
}

}  // namespace speller
