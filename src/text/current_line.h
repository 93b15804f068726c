// Redrawing the line the cursor is on, in its window row.
#pragma once

#include "display/drawing.h"
#include "shell/program.h"

namespace speller {

inline void DrawCurrentLine(Program& p) {
  DrawDocumentLine(p, p.editor.currentLine, p.editor.cursorRow);
}

}  // namespace speller
