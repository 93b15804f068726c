// Background redraw and line count.
#include "shell/idle_work.h"

#include "console/window_redraw.h"
#include "shell/program.h"

namespace speller {

void IdleWork(Program& p) {
  RedrawWindowDeferred(p.console);
  RecountLineNumber(p);
}

void RecountLineNumber(Program& p) { p.editor.lineNumber = LineNumberOf(p.editor.currentLine); }

}  // namespace speller
