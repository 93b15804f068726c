// Background redraw and line count.
#include "shell/idle_work.h"

#include "display/drawing.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"

namespace speller {

void IdleWork(Program& p) {
  RedrawWindowDeferred(p);
  RecountLineNumber(p);
}

void RedrawWindowDeferred(Program& p) {
  const LineRecord* line = p.editor.topLine;
  for (int16_t row = 1; row <= p.profile.windowRows; ++row) {
    if (PollKeyboard(p)) {
      if (p.vga()) p.redrawPending |= 2;  // start again from row 1 later
      return;
    }
    if (line) {
      // The current line's row is drawn by the commands themselves.
      if (line != p.editor.currentLine) DrawDocumentLine(p, line, row);
      line = line->next;
    } else {
      DrawEmptyRow(p, row);
    }
  }
  if (p.vga()) p.redrawPending = 0;
}

void RecountLineNumber(Program& p) {
  int32_t n = 1;
  for (const LineRecord* l = p.editor.currentLine; l && l->prev; l = l->prev) ++n;
  p.editor.lineNumber = int16_t(n);
}

}  // namespace speller
