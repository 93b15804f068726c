/*
 * Paints document lines into the window's rows and keeps in redrawPending the account of rows
 * still owed. Drawing and cursor moves leave notes there, RedrawOwed reads them, and
 * RedrawWindowDeferred settles them by reaching the last row. On a profile with redrawsAtEveryIdle
 * nothing is recorded and RedrawOwed is true at every call.
 */
#include "console/window_redraw.h"

#include "console/console.h"
#include "console/keyboard_input.h"
#include "text/cursor_movement.h"

namespace speller {

namespace {
constexpr uint8_t kKeyHandled = 1, kCutShort = 2;

bool Tracked(const Console& c) { return !c.display.profile.redrawsAtEveryIdle; }
}  // namespace

void DrawCurrentLine(Console& c) {
  c.display.DrawDocumentLine(c.editor.currentLine, c.editor.cursorRow, c.editor.leftColumn);
}

void RedrawWindow(Console& c) {
  const LineRecord* line = c.editor.topLine;
  for (int16_t row = 1; row <= c.display.profile.windowRows; ++row) {
    if (line) {
      c.display.DrawDocumentLine(line, row, c.editor.leftColumn);
      line = line->next;
    } else {
      c.display.DrawEmptyRow(row);
    }
  }
}

void RedrawWindowDeferred(Console& c) {
  const LineRecord* line = c.editor.topLine;
  for (int16_t row = 1; row <= c.display.profile.windowRows; ++row) {
    // The key that ends the loop stays in the queue for a later DequeueKey.
    if (PollKeyboard(c)) {
      if (Tracked(c)) c.redrawPending |= kCutShort;  // start again from row 1 later
      return;
    }
    if (line) {
      // The current line's row is drawn by the commands themselves.
      if (line != c.editor.currentLine) c.display.DrawDocumentLine(line, row, c.editor.leftColumn);
      line = line->next;
    } else {
      c.display.DrawEmptyRow(row);
    }
  }
  if (Tracked(c)) c.redrawPending = 0;
}

void NoteKeyHandled(Console& c) {
  if (Tracked(c)) c.redrawPending |= kKeyHandled;
}

void NotePlainMove(Console& c) {
  // With kKeyHandled alone the value drops from 1 to 0; with kCutShort also set it stays 3,
  // because the rows below the break are still stale.
  if (Tracked(c) && (c.redrawPending & kCutShort) == 0) c.redrawPending = 0;
}

void NoteWindowMoved(Console& c) {
  if (Tracked(c)) c.redrawPending |= kKeyHandled;
}

bool RedrawOwed(const Console& c) { return !Tracked(c) || c.redrawPending != 0; }

void ShowLineAndColumn(Console& c) {
  constexpr int16_t kNumberCells = 5;
  const BuildProfile& b = c.display.profile;
  c.display.DrawNumberField(c.editor.lineNumber, b.lineNumberEnd, kNumberCells);
  c.display.DrawNumberField(c.editor.cursorColumn, b.columnNumberEnd, kNumberCells);
}

void ShowMove(Console& c, const MoveResult& move) {
  if (move.drawLine) DrawCurrentLine(c);
  // This can zero the account, so it runs before NoteWindowMoved; the other way round, a move with
  // both flags could lose its redraw.
  if (move.plain) NotePlainMove(c);
  if (move.windowMoved) NoteWindowMoved(c);
}

}  // namespace speller
