// The editor screen: the title-bar hint, the status row with the document's
// name, line and column, typing mode, input language and text code, and the
// editing window below it.
#pragma once

namespace speller {

struct Program;

// Draws the whole editor screen for a document that has just been read.
void DrawEditorScreen(Program& p);
// The line and column numbers of the status row.
void ShowLineAndColumn(Program& p);
// F10: Thai / English input; the cursor changes its shape with it.
void ToggleInputLanguage(Program& p);
// Ins, Ctrl-V: insert / overwrite.
void ToggleInsertMode(Program& p);

}  // namespace speller
