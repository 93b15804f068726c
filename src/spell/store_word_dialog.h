// Storing a word in PERSDICT: the dialog in which the user widens or narrows
// the highlighted cells from the cursor, and the F4 command of the editor.
#pragma once

namespace speller {

struct Console;
struct PersonalState;

// Highlights `cells` cells from the cursor and lets the arrows change the
// count; the chosen count for Enter, 0 for Esc. The line is drawn again
// without the highlight.
int ChooseWordExtent(Console& c, int cells);

// F4 in the editor: stores the cells chosen from the cursor and moves the
// cursor past them.
void StoreWordCommand(Console& c, PersonalState& personal);

}  // namespace speller
