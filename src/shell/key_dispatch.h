// Carrying out keys: a printable byte is typed, a control byte or an
// extended key's scan code runs the command its table binds to it.
#pragma once

#include <cstdint>

#include "shell/keyboard_state.h"

namespace speller {

struct Program;

// Takes one key (one byte, or 0 and a scan code) from KeyQueue and carries
// it out, then updates the status row's line and column.
void HandleKey(Program& p);
// The command of a control byte (0 reads the scan code from the queue).
void DispatchControlKey(Program& p, uint8_t b);
// Takes the scan code from the queue and runs its command.
void DispatchExtendedKey(Program& p);

// Binds the shell's own commands (quit prompt, help, save, store word, spell
// check, Kaset conversion, input language, insert mode and the status row)
// into p.keys.commands. Arguments left nullptr keep their keys doing nothing.
struct ShellCommands {
  Command quitPrompt = nullptr;          // Alt-X, F3
  Command showHelp = nullptr;            // F1
  Command saveDocument = nullptr;        // F2
  Command storeWord = nullptr;           // F4
  Command checkSpelling = nullptr;       // F5
  Command convertFromKaset = nullptr;    // F9
  Command toggleInputLanguage = nullptr; // F10
  Command toggleInsertMode = nullptr;    // Ins, Ctrl-V
  Command showLineAndColumn = nullptr;   // after every key
};
void RegisterCommands(Program& p, const ShellCommands& c);

}  // namespace speller
