// The command layer of the editing and movement keys: each runs its text
// operation with the cursor bar hidden around it, then sounds the refusal
// tone or shows the error box the operation asks for and redraws the current
// line; the other rows are left to the idle redraw.
#pragma once

#include "text/editing.h"

namespace speller {

struct Program;

void CursorLeftCommand(Program& p);
void CursorRightCommand(Program& p);
void CursorUpCommand(Program& p);
void CursorDownCommand(Program& p);
void LineStartCommand(Program& p);
void LineEndCommand(Program& p);
void DocumentStartCommand(Program& p);
void DocumentEndCommand(Program& p);
void PageUpCommand(Program& p);
void PageDownCommand(Program& p);
void WordLeftCommand(Program& p);
void WordRightCommand(Program& p);

// A typed byte: entered, then the line redrawn (the bar is painted over).
void InsertCharCommand(Program& p, unsigned char b);
void BackspaceCommand(Program& p);
void DeleteCharCommand(Program& p);
void BreakLineCommand(Program& p, BreakKind kind);
void BreakLineHardCommand(Program& p);  // Enter
void BreakLineSoftCommand(Program& p);  // Ctrl-B
void DeleteLineCommand(Program& p);     // Ctrl-Y
void RestoreLineCommand(Program& p);    // Ctrl-U

// The commands of the floors below as the key tables hold them.
void SaveDocumentCommand(Program& p);       // F2
void StorePersonalWordCommand(Program& p);  // F4
void CheckSpellingCommand(Program& p);      // F5
void ConvertFromKasetCommand(Program& p);   // F9

}  // namespace speller
