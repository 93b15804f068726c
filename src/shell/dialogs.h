// The small modal screens of the editor: the quit prompt, the help screen and
// the title bar. (The error box is in error_box.h.)
#pragma once

namespace speller {

struct Program;

// Alt-X and F3: leave the document, asking first when it has been changed.
// Also the answer to a request to close (console.closing set on entry): the
// same prompt, and the run ends after Esc or Enter instead of going back to
// the Load File screen. A request that comes while the prompt asks does the
// same for a prompt opened by Alt-X; a second request answers Enter (save,
// then end). Ctrl-U, or a save that fails, keeps the document open and
// withdraws the close.
void QuitPrompt(Program& p);
// F1: the list of keys, until Esc.
void ShowHelp(Program& p);
// The logo, the title with the version and the frame of the screen; drawn
// once at start-up.
void DrawTitleBar(Program& p);

}  // namespace speller
