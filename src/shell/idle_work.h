// The key loop's background work: redrawing the window rows other than the
// current line's, and re-deriving the current line's number.
#pragma once

namespace speller {

struct Program;

// RedrawWindowDeferred (console/window_redraw.h), then RecountLineNumber.
void IdleWork(Program& p);
// lineNumber = 1 + the number of lines before currentLine, in 16 bits: the
// number the commands keep as they move, counted from the first line only
// when none is kept.
void RecountLineNumber(Program& p);

}  // namespace speller
