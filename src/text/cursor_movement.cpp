// Cursor movement. Each command hides the cursor bar, moves, redraws the
// current line when the window scrolled or leftColumn moved, and shows the
// bar again; the other rows are left to the idle redraw.
#include "text/cursor_movement.h"

#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "text/current_line.h"
#include "text/line_record.h"
#include "text/thai_chars.h"

namespace speller {

namespace {

// A plain move that left the window as it was: the idle work need not
// redraw it, unless a redraw cut short by a key is still owed (bit 1).
void SettlePlainMove(Program& p) {
  if (p.vga() && (p.redrawPending & 2) == 0) p.redrawPending = 0;
}

// AdjustLeftColumn, with the current line redrawn when the window moved.
// Every other row then shows other cells too: the idle redraw is owed even
// where a plain line move inside this command has just said it was not.
void FollowCursor(Program& p) {
  if (!AdjustLeftColumn(p)) return;
  DrawCurrentLine(p);
  if (p.vga()) p.redrawPending |= 1;
}

// The column after the last byte that is neither a space nor the
// terminator; 1 on a line of nothing but spaces.
int16_t ColumnAfterText(const LineRecord& line) {
  int32_t cells = 0, cellsAtLast = 0;
  for (int32_t i = 0; i < line.capacity && line.text[i] != 0; ++i) {
    if (IsSpacing(line.text[i])) ++cells;
    if (line.text[i] != 0x20) cellsAtLast = cells;
  }
  return int16_t(cellsAtLast + 1);
}

}  // namespace

void CursorLeft(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  if (e.cursorColumn > 1) {
    --e.cursorColumn;
    if (AdjustLeftColumn(p)) {
      DrawCurrentLine(p);
      SetCursorShown(p, 1);
      return;
    }
  }
  SettlePlainMove(p);
  SetCursorShown(p, 1);
}

void CursorRight(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  // No limit at the end of the text, but the column stays within 16 bits.
  if (e.cursorColumn < kMaxCursorColumn) ++e.cursorColumn;
  if (AdjustLeftColumn(p))
    DrawCurrentLine(p);
  else
    SettlePlainMove(p);
  SetCursorShown(p, 1);
}

void CursorDown(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  LineRecord* next = e.currentLine->next;
  if (next) {
    ++e.lineNumber;
    e.currentLine = next;
    if (e.cursorRow >= p.profile.windowRows) {
      e.topLine = e.topLine->next;  // the window scrolls up by one line
      DrawCurrentLine(p);
      SetCursorShown(p, 1);
      return;
    }
    ++e.cursorRow;
  }
  SettlePlainMove(p);
  SetCursorShown(p, 1);
}

void CursorUp(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  LineRecord* prev = e.currentLine->prev;
  if (!prev) {
    SettlePlainMove(p);
    SetCursorShown(p, 1);
    return;
  }
  --e.lineNumber;
  e.currentLine = prev;
  const bool scrolls = e.cursorRow <= 1;
  if (scrolls)
    e.topLine = e.topLine->prev;  // the window scrolls down by one line
  else
    --e.cursorRow;
  DrawCurrentLine(p);
  if (!scrolls) SettlePlainMove(p);
  SetCursorShown(p, 1);
}

void LineStart(Program& p) {
  SetCursorShown(p, 0);
  p.editor.cursorColumn = 1;
  FollowCursor(p);
  SetCursorShown(p, 1);
}

void LineEnd(Program& p) {
  SetCursorShown(p, 0);
  p.editor.cursorColumn = ColumnAfterText(*p.editor.currentLine);
  FollowCursor(p);
  SetCursorShown(p, 1);
}

void DocumentStart(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  LineRecord* first = e.currentLine;
  while (first->prev) first = first->prev;
  e.topLine = first;
  e.cursorRow = 1;
  e.lineNumber = 1;
  e.cursorColumn = 1;
  e.currentLine = first;
  AdjustLeftColumn(p);
  DrawCurrentLine(p);
  SetCursorShown(p, 1);
}

void DocumentEnd(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  while (e.currentLine->next) {
    e.currentLine = e.currentLine->next;
    ++e.lineNumber;
    if (e.cursorRow >= p.profile.windowRows)
      e.topLine = e.topLine->next;
    else
      ++e.cursorRow;
  }
  e.cursorColumn = int16_t(CountCells(*e.currentLine));
  AdjustLeftColumn(p);
  DrawCurrentLine(p);
  SetCursorShown(p, 1);
}

void PageUp(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  if (e.topLine->prev) {
    for (int n = 1; n < p.profile.windowRows && e.topLine->prev; ++n) {
      e.topLine = e.topLine->prev;
      e.currentLine = e.currentLine->prev;
      --e.lineNumber;
    }
    DrawCurrentLine(p);
  } else {
    // The first line is already at the top: the cursor goes up to it.
    e.cursorRow = 1;
    e.lineNumber = 1;
    e.currentLine = e.topLine;
    FollowCursor(p);
  }
  SetCursorShown(p, 1);
}

void PageDown(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  for (int n = 1; n < p.profile.windowRows && e.topLine->next; ++n) {
    e.topLine = e.topLine->next;
    if (e.currentLine->next) {
      e.currentLine = e.currentLine->next;
      ++e.lineNumber;
    } else {
      --e.cursorRow;  // the cursor stays on the last line as the window moves
    }
  }
  DrawCurrentLine(p);
  SetCursorShown(p, 1);
}

void WordLeft(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  if (e.cursorColumn == 1) {
    if (e.currentLine->prev) {
      CursorUp(p);
      LineEnd(p);
    }
    SetCursorShown(p, 1);
    return;
  }
  LineRecord& line = *e.currentLine;
  LocateCell(p, line, e.cursorColumn);
  if (line.capacity < p.editor.cursorByte) {
    e.cursorColumn = ColumnAfterText(line);
    LocateCell(p, line, e.cursorColumn);
  }
  // From past the block onto a line of nothing but spaces and marks, the
  // line's end is column 1: there is no word further left to go to.
  if (e.cursorColumn > 1) {
    const uint8_t* t = line.text.get();
    int32_t i = p.editor.cursorByte - 1;
    if (!IsWordSpace(t[i])) {
      --e.cursorColumn;
      --i;
    }
    while (e.cursorColumn > 1 && i > 0 && IsWordSpace(t[i])) {
      --i;
      --e.cursorColumn;
    }
    while (e.cursorColumn > 1 && i > 0 && !IsWordSpace(t[i - 1])) {
      if (IsSpacing(t[i])) --e.cursorColumn;
      --i;
    }
  }
  FollowCursor(p);
  SetCursorShown(p, 1);
}

void WordRight(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  LineRecord& line = *e.currentLine;
  LocateCell(p, line, e.cursorColumn);
  const int32_t i = p.editor.cursorByte - 1;
  if (i >= line.capacity || line.text[i] == 0) {
    if (line.next) {
      CursorDown(p);
      e.cursorColumn = 1;
      // The start of the next line may lie left of the window.
      FollowCursor(p);
    }
    SetCursorShown(p, 1);
    return;
  }
  const uint8_t* t = line.text.get();
  if (IsNonSpacingMark(t[i + 1])) ++p.editor.cursorByte;
  while (t[p.editor.cursorByte - 1] != 0 && !IsWordSpace(t[p.editor.cursorByte - 1])) {
    ++e.cursorColumn;
    LocateCell(p, line, e.cursorColumn);
  }
  while (IsWordSpace(t[p.editor.cursorByte - 1])) {
    if (IsSpacing(t[p.editor.cursorByte - 1])) ++e.cursorColumn;
    ++p.editor.cursorByte;
  }
  if (IsNonSpacingMark(t[p.editor.cursorByte - 1])) --e.cursorColumn;
  FollowCursor(p);
  SetCursorShown(p, 1);
}

}  // namespace speller
