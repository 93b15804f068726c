// The editor's run: start-up in its fixed order, the loop over documents with
// the key loop inside it, and shutdown.
#pragma once

namespace speller {

struct Program;

// Start-up steps up to the title bar and the drawing settings. Returns -1
// when the editor can go on, else the exit status to end with (its message
// has been written).
int StartEditor(Program& p);
// One document that has been read: shows it and runs the key loop until the
// quit prompt ends its editing. A request to close opens the quit prompt as
// Alt-X does; when the prompt lets the document go, console.closing stays
// set and the run ends.
void EditDocument(Program& p);
// Binds the shell's commands and the document commands to their keys.
void InstallCommands(Program& p);
// Clears the screen, returns to text mode and closes the personal dictionary.
void ShutDownEditor(Program& p);

}  // namespace speller
