#include "spell/spell_check_pass.h"

#include <algorithm>
#include <array>
#include <span>

#include "display/drawing.h"
#include "shell/beep.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "shell/status_row.h"
#include "shell/tis.h"
#include "spell/dict_code.h"
#include "spell/matcher.h"
#include "spell/misspelled_dialog.h"
#include "spell/personal_words.h"
#include "text/cursor_movement.h"
#include "text/thai_chars.h"

namespace speller {
namespace {

constexpr uint16_t kKeyF5 = 0x3F00, kKeyEsc = 0x011B;
constexpr uint8_t kEnter = 13;
constexpr int kHercWidthTest = 76;

// ตรวจคำสะกดของบรรทัดที่ (checking the spelling of line ...)
const uint8_t* const kProgressText =
    Tis("\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4\xA2\xCD\xA7\xBA\xC3\xC3\xB7\xD1\xB4\xB7\xD5\xE8");

struct PassState {
  int passRunning = 1;
  int moreLines = 1;
  int pageMoved = 0;
  int latinAccepted = 0;
  int restWhole = 1;
  int spanStart = 0;
  int spanLength = 0;
  int spanCells = 1;
  std::array<uint8_t, kCheckBufferSize> checkBuffer{};
};

// The current line's block from the cursor's byte on (empty past its end).
std::span<const uint8_t> RestOfLine(const Program& p) {
  const LineRecord& line = *p.editor.currentLine;
  const size_t at = p.editor.cursorByte - 1u;
  if (p.editor.cursorByte < 1 || at >= line.capacity) return {};
  return {line.text.get() + at, line.capacity - at};
}

// The byte `offset` bytes from the cursor's, or -1 outside the block.
int ByteAt(const Program& p, int offset) {
  const LineRecord& line = *p.editor.currentLine;
  const int at = p.editor.cursorByte - 1 + offset;
  if (at < 0 || at >= int(line.capacity)) return -1;
  return line.text[size_t(at)];
}

void DrawLineNumber(Program& p) {
  DrawingSettings& s = p.display.settings;
  s.boxFill = 12, s.textBackground = 12;
  DrawBigNumber(p, p.editor.lineNumber);
  s.textBackground = 1;
}

// The English checker through INT 16h; a word it does not know, or no
// checker, is 1 for "accepted". The word goes whole into the buffer, so a
// long Latin word is checked like a short one.
int LatinWordAccepted(Program& p, std::span<const uint8_t> word) {
  std::array<uint8_t, 257> buffer{};
  const size_t n = std::min<size_t>(word.size(), 255);
  buffer[0] = uint8_t(n);
  std::copy_n(word.begin(), n, buffer.begin() + 1);
  const std::span<const uint8_t> wordBuffer(buffer.data(), n + 2);

  Regs presence;
  presence.ax = 0xED00, presence.bx = 0xED0E, presence.dsSi = wordBuffer;
  p.pc.Int16(presence);
  if (presence.ax != 1) return 1;
  Regs check;
  check.ax = 0xED00, check.bx = 0xED01, check.dsSi = wordBuffer;
  p.pc.Int16(check);
  return check.ax == 0 ? 1 : 0;
}

// Brings the span into the window (redrawing it when it moved) before the
// span is highlighted.
void ShowSpanInWindow(Program& p, PassState& s) {
  EditorState& e = p.editor;
  // The Hercules window shows 77 cells, but its width tests reckon with 76.
  const int columns = p.vga() ? p.profile.windowColumns : kHercWidthTest;
  const bool moved = AdjustLeftColumn(p) != 0;
  if (!moved && s.pageMoved == 0 && e.cursorColumn + s.spanLength <= e.leftColumn + columns) return;
  if (e.leftColumn == e.cursorColumn) e.leftColumn = int16_t(e.cursorColumn < columns - 1 ? 1 : e.leftColumn - 5);
  if (e.cursorColumn + s.spanLength > e.leftColumn + columns) e.leftColumn = int16_t(e.leftColumn + s.spanLength);
  // The length is in bytes, the columns count cells: a long span of marked
  // letters would push the window past the cursor, so the word's first cell
  // is kept in view.
  e.leftColumn = std::clamp<int16_t>(e.leftColumn, 1, e.cursorColumn);
  RedrawWindow(p);
  s.pageMoved = 0;
  if (!p.vga()) {
    // The page kept for the dialog is the new window, under a fresh box.
    SaveScreenPage(p);
    ShowProgressBox(p);
  }
}

// The one-byte spans that stand for themselves: an abbreviation's letter
// before a full stop, and ณ between spaces.
bool AcceptedByRule(Program& p, const PassState& s) {
  if (s.spanLength == 1 && ByteAt(p, 1) == '.') return true;
  if (IsPersonalWord(p, p.editor.cursorByte, s.spanLength)) return true;
  return s.spanLength == 1 && ByteAt(p, 0) == 0xB3 && p.editor.cursorByte > 1 && ByteAt(p, -1) == ' ' &&
         ByteAt(p, 1) == ' ';
}

// Esc and a stored word: the word joins the list while there is room.
void AcceptWord(Program& p, int length) {
  std::vector<std::string>& list = p.personal.personalWordList;
  const std::span<const uint8_t> rest = RestOfLine(p);
  if (int(list.size()) < kMaxPersonalWords && !rest.empty())
    AddPersonalWord(p, rest.data(), std::min<int>(length, int(rest.size())), int(list.size()));
  AdvanceCursor(p, length);
  ShowProgressBox(p);
}

// A span that nothing accepts silently: highlighted, then the rules, then
// the dialog.
void ReportSpan(Program& p, PassState& s) {
  EditorState& e = p.editor;
  ShowSpanInWindow(p, s);
  if (!p.vga()) RestoreScreenPage(p);  // the box goes before the word is shown
  ShowLineAndColumn(p);
  // Hercules: the page saved here, without box and highlight, is what the
  // dialog puts back.
  if (!p.vga()) SaveScreenPage(p);
  const int16_t y = int16_t(20 * e.cursorRow + 24);
  const int16_t first = p.profile.firstTextColumn;
  const auto column = [&] { return int16_t(e.cursorColumn - e.leftColumn + first); };
  InvertCells(p, y, column(), int16_t(s.spanCells));
  if (AcceptedByRule(p, s)) {
    Beep(p, 100, 523);
    InvertCells(p, y, column(), int16_t(s.spanCells));
    ShowProgressBox(p);
    AdvanceCursor(p, s.spanLength);
    return;
  }
  const MisspelledResult r = ShowMisspelledDialog(p, s.spanCells);
  switch (r.answer) {
    case MisspelledAnswer::Edit:
      s.passRunning = 0;
      break;
    case MisspelledAnswer::Skip:
      AdvanceCursor(p, s.spanLength);
      ShowProgressBox(p);
      break;
    case MisspelledAnswer::Accept:
      AcceptWord(p, s.spanLength);
      break;
    case MisspelledAnswer::Store:
      s.spanLength = r.length;
      AcceptWord(p, s.spanLength);
      break;
    case MisspelledAnswer::StoreCancelled:
      break;  // the next cycle finds the same span
  }
}

// Steps 4 to 10 for a result that holds a span.
void CheckSpan(Program& p, PassState& s, uint16_t result) {
  s.spanStart = SpanStart(result);
  // Every span is at least a byte long, so that the pass always moves on.
  s.spanLength = std::max(SpanLength(result), 1);
  AdvanceCursor(p, s.spanStart);
  // A slice cut short: check again from the span with the rest in view.
  if (s.restWhole == 0 && s.spanStart != 0) return;

  const std::span<const uint8_t> rest = RestOfLine(p);
  const std::span<const uint8_t> span = rest.first(std::min<size_t>(size_t(s.spanLength), rest.size()));
  if (!span.empty() && IsLatinLetter(span[0]) && ByteAt(p, 1) >= 0 && ByteAt(p, 1) < 0xA1)
    s.latinAccepted = LatinWordAccepted(p, span);
  if (s.latinAccepted == 0) {
    if (p.vga()) RestoreScreenBand(p);
    else RestoreScreenPage(p);
  }

  s.spanCells = 0;
  for (uint8_t b : span) {
    if (b == 0) break;
    s.spanCells += IsSpacing(b);
  }
  s.spanCells = std::max(s.spanCells, 1);

  if (s.latinAccepted == 1) {
    AdvanceCursor(p, s.spanLength);
    DrawLineNumber(p);
    s.latinAccepted = 0;
    return;
  }
  ReportSpan(p, s);
}

void NextLine(Program& p, PassState& s) {
  EditorState& e = p.editor;
  if (!e.currentLine->next) {
    s.moreLines = 0;
    return;
  }
  e.currentLine = e.currentLine->next;
  ++e.lineNumber;
  if (e.cursorRow == p.profile.windowRows) {
    // A new page is only recorded; it is drawn when a word is shown.
    e.cursorRow = 1;
    e.topLine = e.currentLine;
    if (p.vga()) DrawLineNumber(p);
    s.pageMoved = 1;
  } else {
    ++e.cursorRow;
  }
  e.cursorColumn = 1;
  p.editor.cursorByte = 1;
}

// F5 or Esc between two steps ends the pass; other keys are dropped.
void ReadStopKey(Program& p, PassState& s) {
  if (!BiosKeyWaiting(p)) return;
  const uint16_t key = BiosReadKey(p);
  if (key != kKeyF5 && key != kKeyEsc) return;
  AdjustLeftColumn(p);
  RedrawWindow(p);
  s.passRunning = 0;
}

// ตรวจคำสะกดจบแล้ว (spell checking finished), กด (press)
const uint8_t* const kFinishedText = Tis("\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4\xA8\xBA\xE1\xC5\xE9\xC7");
const uint8_t* const kPressText = Tis("\xA1\xB4");

// Hercules: the box is cleared and written over; the window is left to the
// background redraw, so nothing is restored.
void ShowFinishedHercules(Program& p) {
  FillRect(p, 101, 227, 266, 58, 1);
  DrawText(p, 105, 37, 1, kFinishedText);
  DrawText(p, 130, 39, 1, kPressText);
  DrawKeyCap(p, 130, 43, 1, Tis("Enter"));
  Beep(p, 150, 880);
  Beep(p, 75, 784);
  WaitForKey(p, kEnter);
  p.editor.cursorColumn = 1;
  DocumentEnd(p);
}

void ShowFinished(Program& p) {
  if (!p.vga()) return ShowFinishedHercules(p);
  DrawingSettings& d = p.display.settings;
  d.textBackground = 9, d.boxFill = 9, d.frameColour = 15, d.textColour = 15;
  DrawShadowBox(p, 135, 196, 222, 70, 10);
  // ตรวจคำสะกดจบแล้ว (spell checking finished)
  DrawText(p, 144, 31, 0, kFinishedText);
  DrawText(p, 174, 33, 0, kPressText);
  d.textColour = 13;
  DrawKeyCap(p, 174, 37, 0, Tis("Enter"));
  d.textColour = 14;
  d.textBackground = 1;
  Beep(p, 150, 880);
  Beep(p, 75, 784);
  WaitForKey(p, kEnter);
  RestoreScreenBand(p);
  p.editor.cursorColumn = 1;
  DocumentEnd(p);
}

}  // namespace

void AdvanceCursor(Program& p, int n) {
  const LineRecord& line = *p.editor.currentLine;
  for (int i = 0; i < n; ++i) {
    const size_t at = p.editor.cursorByte - 1u;
    if (at + 1 >= line.capacity || line.text[at] == 0) return;
    ++p.editor.cursorByte;
    if (IsSpacing(line.text[at + 1])) ++p.editor.cursorColumn;
  }
}

void ShowProgressBox(Program& p) {
  if (!p.vga()) {
    // The Hercules pass keeps the whole page itself, so no band is saved.
    DrawShadowBox(p, 100, 225, 270, 60, 10);
    DrawText(p, 105, 35, 1, kProgressText);
    DrawBigNumber(p, p.editor.lineNumber);
    return;
  }
  DrawingSettings& s = p.display.settings;
  SaveScreenBand(p, 121, 85);
  s.boxFill = 12, s.textBackground = 12, s.frameColour = 14;
  DrawShadowBox(p, 135, 196, 222, 70, 10);
  // ตรวจคำสะกดของบรรทัดที่ (checking the spelling of line ...)
  DrawText(p, 140, 29, 0, kProgressText);
  DrawBigNumber(p, p.editor.lineNumber);
  s.textBackground = 1;
}

void CheckSpelling(Program& p) {
  EditorState& e = p.editor;
  DrawingSettings& d = p.display.settings;
  PassState s;
  ClearKeyQueue(p);
  SetCursorShown(p, 0);
  if (p.vga()) d.invertPlanes = spellHighlight;
  else SaveScreenPage(p);  // the page under the box, for the first word
  ShowProgressBox(p);
  LocateCell(p, *e.currentLine, e.cursorColumn);

  while (s.passRunning == 1 && s.moreLines == 1) {
    d.boxFill = 12, d.textBackground = 12;
    UpdateBigNumber(p, e.lineNumber);
    d.textBackground = 1;

    const std::span<const uint8_t> rest = RestOfLine(p);
    if (!rest.empty() && rest[0] != 0) {
      s.restWhole = ToDictCode(s.checkBuffer, rest);
      const uint16_t result = MatchText(p.dictionary, s.checkBuffer.data());
      if (result != 0) {
        CheckSpan(p, s, result);
      } else if (s.restWhole == 0) {
        AdvanceCursor(p, kCheckTextMax);  // the next slice of a long line
      } else {
        NextLine(p, s);
      }
    } else {
      DrawLineNumber(p);
      NextLine(p, s);
    }
    ReadStopKey(p, s);
  }

  if (s.passRunning == 1) ShowFinished(p);
  if (p.vga()) d.invertPlanes = 0;
  SetCursorShown(p, 1);
}

}  // namespace speller
