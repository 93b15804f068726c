// Cursor movement. A move asks for the current line to be redrawn when the
// window scrolled or leftColumn moved; the other rows are left to the idle
// redraw.
#include "text/cursor_movement.h"

#include <utility>

#include "text/line_record.h"
#include "text/thai_chars.h"

namespace speller {

namespace {

MoveResult Plain() {
  MoveResult r;
  r.plain = true;
  return r;
}

MoveResult Redraw() {
  MoveResult r;
  r.drawLine = true;
  return r;
}

// AdjustLeftColumn, with the current line redrawn when the window moved.
// Every other row then shows other cells too: the idle redraw is owed even
// where a plain line move inside this command has just said it was not.
MoveResult FollowCursor(EditorState& e) {
  MoveResult r;
  if (!AdjustLeftColumn(e)) return r;
  r.drawLine = true;
  r.windowMoved = true;
  return r;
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

MoveResult& MoveResult::Then(const MoveResult& next) {
  drawLine = drawLine || next.drawLine;
  plain = plain || next.plain;
  windowMoved = windowMoved || next.windowMoved;
  return *this;
}

MoveResult CursorLeft(EditorState& e) {
  if (e.cursorColumn > 1) {
    --e.cursorColumn;
    if (AdjustLeftColumn(e)) return Redraw();
  }
  return Plain();
}

MoveResult CursorRight(EditorState& e) {
  // No limit at the end of the text, but the column stays within 16 bits.
  if (e.cursorColumn < kMaxCursorColumn) ++e.cursorColumn;
  return AdjustLeftColumn(e) ? Redraw() : Plain();
}

MoveResult CursorDown(EditorState& e) {
  LineRecord* next = e.currentLine->next;
  if (next) {
    ++e.lineNumber;
    LineNumberMoved(e, std::exchange(e.currentLine, next), 1);
    if (e.cursorRow >= e.windowRows) {
      e.topLine = e.topLine->next;  // the window scrolls up by one line
      return Redraw();
    }
    ++e.cursorRow;
  }
  return Plain();
}

MoveResult CursorUp(EditorState& e) {
  LineRecord* prev = e.currentLine->prev;
  if (!prev) return Plain();
  --e.lineNumber;
  LineNumberMoved(e, std::exchange(e.currentLine, prev), -1);
  const bool scrolls = e.cursorRow <= 1;
  if (scrolls)
    e.topLine = e.topLine->prev;  // the window scrolls down by one line
  else
    --e.cursorRow;
  MoveResult r = Redraw();
  r.plain = !scrolls;
  return r;
}

MoveResult LineStart(EditorState& e) {
  e.cursorColumn = 1;
  return FollowCursor(e);
}

MoveResult LineEnd(EditorState& e) {
  e.cursorColumn = ColumnAfterText(*e.currentLine);
  return FollowCursor(e);
}

MoveResult DocumentStart(EditorState& e) {
  LineRecord* first = e.currentLine;
  while (first->prev) first = first->prev;
  e.topLine = first;
  e.cursorRow = 1;
  e.lineNumber = 1;
  e.cursorColumn = 1;
  e.currentLine = first;
  KeepLineNumber(e, 1);
  AdjustLeftColumn(e);
  return Redraw();
}

MoveResult DocumentEnd(EditorState& e) {
  const LineRecord* from = e.currentLine;
  int32_t moved = 0;
  while (e.currentLine->next) {
    e.currentLine = e.currentLine->next;
    ++e.lineNumber;
    ++moved;
    if (e.cursorRow >= e.windowRows)
      e.topLine = e.topLine->next;
    else
      ++e.cursorRow;
  }
  LineNumberMoved(e, from, moved);
  e.cursorColumn = int16_t(CountCells(*e.currentLine));
  AdjustLeftColumn(e);
  return Redraw();
}

MoveResult PageUp(EditorState& e) {
  if (e.topLine->prev) {
    const LineRecord* from = e.currentLine;
    int32_t moved = 0;
    for (int n = 1; n < e.windowRows && e.topLine->prev; ++n) {
      e.topLine = e.topLine->prev;
      e.currentLine = e.currentLine->prev;
      --e.lineNumber;
      --moved;
    }
    LineNumberMoved(e, from, moved);
    return Redraw();
  }
  // The first line is already at the top: the cursor goes up to it.
  e.cursorRow = 1;
  e.lineNumber = 1;
  e.currentLine = e.topLine;
  KeepLineNumber(e, 1);
  return FollowCursor(e);
}

MoveResult PageDown(EditorState& e) {
  const LineRecord* from = e.currentLine;
  int32_t moved = 0;
  for (int n = 1; n < e.windowRows && e.topLine->next; ++n) {
    e.topLine = e.topLine->next;
    if (e.currentLine->next) {
      e.currentLine = e.currentLine->next;
      ++e.lineNumber;
      ++moved;
    } else {
      --e.cursorRow;  // the cursor stays on the last line as the window moves
    }
  }
  LineNumberMoved(e, from, moved);
  return Redraw();
}

MoveResult WordLeft(EditorState& e) {
  if (e.cursorColumn == 1) {
    if (!e.currentLine->prev) return {};
    MoveResult r = CursorUp(e);
    return r.Then(LineEnd(e));
  }
  LineRecord& line = *e.currentLine;
  LocateCell(e, line, e.cursorColumn);
  if (line.capacity < e.cursorByte) {
    e.cursorColumn = ColumnAfterText(line);
    LocateCell(e, line, e.cursorColumn);
  }
  // From past the block onto a line of nothing but spaces and marks, the
  // line's end is column 1: there is no word further left to go to.
  if (e.cursorColumn > 1) {
    const uint8_t* t = line.text.get();
    int32_t i = e.cursorByte - 1;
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
  return FollowCursor(e);
}

MoveResult WordRight(EditorState& e) {
  LineRecord& line = *e.currentLine;
  LocateCell(e, line, e.cursorColumn);
  const int32_t i = e.cursorByte - 1;
  if (i >= line.capacity || line.text[i] == 0) {
    if (!line.next) return {};
    MoveResult r = CursorDown(e);
    e.cursorColumn = 1;
    // The start of the next line may lie left of the window.
    return r.Then(FollowCursor(e));
  }
  const uint8_t* t = line.text.get();
  if (IsNonSpacingMark(t[i + 1])) ++e.cursorByte;
  while (t[e.cursorByte - 1] != 0 && !IsWordSpace(t[e.cursorByte - 1])) {
    ++e.cursorColumn;
    LocateCell(e, line, e.cursorColumn);
  }
  while (IsWordSpace(t[e.cursorByte - 1])) {
    if (IsSpacing(t[e.cursorByte - 1])) ++e.cursorColumn;
    ++e.cursorByte;
  }
  if (IsNonSpacingMark(t[e.cursorByte - 1])) --e.cursorColumn;
  return FollowCursor(e);
}

}  // namespace speller
