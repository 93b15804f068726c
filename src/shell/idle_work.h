// The key loop's background work: redrawing the window rows other than the
// current line's, and re-deriving the current line's number.
#pragma once

namespace speller {

struct Program;

// RedrawWindowDeferred, then RecountLineNumber.
void IdleWork(Program& p);
// Redraws every window row but the current line's, from row 1, polling the
// keyboard before each row and giving up as soon as a key waits.
void RedrawWindowDeferred(Program& p);
// lineNumber = 1 + the number of lines before currentLine.
void RecountLineNumber(Program& p);

}  // namespace speller
