// Documents on disk: reading a text file into lines, saving it as NAME.TVK,
// and releasing the lines.
#pragma once

namespace speller {

struct Program;

// Saves the open document next to its source as NAME.TVK. 1 when saved, 0
// when the save failed (the error box has been shown; files and document are
// as they were).
int SaveDocument(Program& p);
// Releases every line of the open document.
void FreeDocument(Program& p);

}  // namespace speller
