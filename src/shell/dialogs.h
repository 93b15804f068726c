// The small modal screens of the editor: the quit prompt, the help screen and
// the title bar. (The error box is in error_box.h.)
#pragma once

namespace speller {

struct Program;

// Alt-X and F3: leave the document, asking first when it has been changed.
void QuitPrompt(Program& p);
// F1: the list of keys, until Esc.
void ShowHelp(Program& p);
// The logo, the title with the version and the frame of the screen; drawn
// once at start-up.
void DrawTitleBar(Program& p);

}  // namespace speller
