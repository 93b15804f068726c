// Redrawing the editing window from the open document: the cursor's line at
// once, every row at once, or every other row in the background while no key
// waits; and the record of what the idle redraw still owes.
#pragma once

namespace speller {

struct Console;
struct MoveResult;

// The current line in its window row.
void DrawCurrentLine(Console& c);
// Every window row at once (not interruptible).
void RedrawWindow(Console& c);
// Every window row but the current line's, from row 1, polling the keyboard
// before each row and giving up as soon as a key waits (the rest stays owed).
void RedrawWindowDeferred(Console& c);

// The idle redraw's account (redrawPending): a key was handled, so the rows
// may be owed; a move left the window as it was, so nothing is owed unless a
// redraw cut short still is; the window moved, so every row is owed.
void NoteKeyHandled(Console& c);
void NotePlainMove(Console& c);
void NoteWindowMoved(Console& c);
// Whether the key loop's idle work has rows to redraw.
bool RedrawOwed(const Console& c);

// The status row's line and column numbers.
void ShowLineAndColumn(Console& c);

// What a cursor move asks of the screen: the line redrawn, and the account
// (a plain move before a window move, as a move made of two goes).
void ShowMove(Console& c, const MoveResult& move);

}  // namespace speller
