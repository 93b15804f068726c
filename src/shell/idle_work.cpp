// Background redraw and line count.
#include "shell/idle_work.h"

#include "console/window_redraw.h"
#include "shell/program.h"

namespace speller {

void IdleWork(Program& p) {
  RedrawWindowDeferred(p.console);
  RecountLineNumber(p);
}

// The commands keep the number as they move and as lines come and go; it is
// counted from the first line only when they could not (a document put
// together by other means).
void RecountLineNumber(Program& p) { p.editor.lineNumber = CurrentLineNumber(p.editor); }

}  // namespace speller
