// Carrying out keys: a printable byte is typed, a control byte or an
// extended key's scan code runs the command its table binds to it.
#pragma once

#include <array>
#include <cstdint>

namespace speller {

struct Program;

// A command bound to a key; nullptr does nothing.
using Command = void (*)(Program&);

// The two dispatch tables: control bytes 0..31 and the scan codes of extended
// keys. They start with the editing and movement commands
// (DefaultCommandTable); the shell puts in its own at start-up with
// RegisterCommands: quit prompt (0x2D, 0x3D), help (0x3B), save (0x3C), store
// word (0x3E), spell check (0x3F), Kaset conversion (0x43), input language
// (0x44), insert mode (0x52, Ctrl-V).
struct CommandTable {
  std::array<Command, 32> control{};
  std::array<Command, 256> extended{};
  // The status row's line and column, shown after every key.
  Command showLineAndColumn = nullptr;
};

CommandTable DefaultCommandTable();

// Takes one key (one byte, or 0 and a scan code) from KeyQueue and carries
// it out, then updates the status row's line and column.
void HandleKey(Program& p);
// The command of a control byte (0 reads the scan code from the queue).
void DispatchControlKey(Program& p, uint8_t b);
// Takes the scan code from the queue and runs its command.
void DispatchExtendedKey(Program& p);

// Binds the shell's own commands (quit prompt, help, save, store word, spell
// check, Kaset conversion, input language, insert mode and the status row)
// into p.commands. Arguments left nullptr keep their keys doing nothing.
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
