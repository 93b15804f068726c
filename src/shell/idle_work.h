// The key loop's background work: redrawing the window rows other than the
// current line's, and re-deriving the current line's number.
#pragma once

namespace speller {

struct Program;

// RedrawWindowDeferred (console/window_redraw.h), then RecountLineNumber.
void IdleWork(Program& p);
// lineNumber = 1 + the number of lines before currentLine.
void RecountLineNumber(Program& p);

}  // namespace speller
