// The key dispatcher and its two tables.
#include "shell/key_dispatch.h"

#include "console/keyboard_input.h"
#include "shell/editor_commands.h"
#include "shell/program.h"
#include "text/thai_chars.h"

namespace speller {

namespace {

// Scan codes of the extended keys.
enum Scan : uint8_t {
  kAltX = 0x2D, kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F,
  kF9 = 0x43, kF10 = 0x44, kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B,
  kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53,
  kCtrlLeft = 0x73, kCtrlRight = 0x74,
};

constexpr uint8_t kCtrlV = 22;

// Table slots are run through here, so a key with no command bound is passed over instead of
// calling a null pointer.
void Run(Program& p, Command c) {
  if (c) c(p);
}

}  // namespace

// A letter's control byte is its place in the alphabet, so Ctrl-Y is slot 25. Slots not set here
// stay nullptr.
CommandTable DefaultCommandTable() {
  CommandTable t;
  auto& c = t.control;
  c[1] = WordLeftCommand;        // Ctrl-A
  c[2] = BreakLineSoftCommand;   // Ctrl-B
  c[3] = PageDownCommand;        // Ctrl-C
  c[4] = CursorRightCommand;     // Ctrl-D
  c[5] = CursorUpCommand;        // Ctrl-E
  c[6] = WordRightCommand;       // Ctrl-F
  c[7] = DeleteCharCommand;      // Ctrl-G
  c[8] = BackspaceCommand;       // Backspace
  c[13] = BreakLineHardCommand;  // Enter
  c[18] = PageUpCommand;         // Ctrl-R
  c[19] = CursorLeftCommand;     // Ctrl-S
  c[21] = RestoreLineCommand;    // Ctrl-U
  c[24] = CursorDownCommand;     // Ctrl-X
  c[25] = DeleteLineCommand;     // Ctrl-Y
  auto& x = t.extended;
  x[kHome] = DocumentStartCommand;
  x[kUp] = CursorUpCommand;
  x[kPgUp] = PageUpCommand;
  x[kLeft] = CursorLeftCommand;
  x[kRight] = CursorRightCommand;
  x[kEnd] = DocumentEndCommand;
  x[kDown] = CursorDownCommand;
  x[kPgDn] = PageDownCommand;
  x[kDel] = DeleteCharCommand;
  x[kCtrlLeft] = LineStartCommand;
  x[kCtrlRight] = LineEndCommand;
  return t;
}

// Each slot is overwritten even when its argument is nullptr, which unbinds whatever the key ran
// before.
void RegisterCommands(Program& p, const ShellCommands& s) {
  CommandTable& t = p.commands;
  t.extended[kAltX] = s.quitPrompt;
  t.extended[kF3] = s.quitPrompt;
  t.extended[kF1] = s.showHelp;
  t.extended[kF2] = s.saveDocument;
  t.extended[kF4] = s.storeWord;
  t.extended[kF5] = s.checkSpelling;
  t.extended[kF9] = s.convertFromKaset;
  t.extended[kF10] = s.toggleInputLanguage;
  t.extended[kIns] = s.toggleInsertMode;
  t.control[kCtrlV] = s.toggleInsertMode;
  t.showLineAndColumn = s.showLineAndColumn;
}

// Needs a byte already queued: unlike DispatchExtendedKey, it does not check for an empty queue
// first.
void HandleKey(Program& p) {
  const uint8_t b = DequeueKey(p.console);
  if (IsPrintable(b)) {
    InsertCharCommand(p, b);
    p.editor.modified = true;  // also when the byte was refused
  } else {
    DispatchControlKey(p, b);
  }
  // Runs last, so the numbers shown are those the key left behind.
  Run(p, p.commands.showLineAndColumn);
}

// F2 arrives as 0 and then 0x3C: the 0 leads to the extended table, where 0x3C picks the save
// command.
void DispatchControlKey(Program& p, uint8_t b) {
  if (b == 0) {
    DispatchExtendedKey(p);
    return;
  }
  // The table ends at 31; a higher byte that IsPrintable turned down is dropped here.
  if (b < p.commands.control.size()) Run(p, p.commands.control[b]);
}

void DispatchExtendedKey(Program& p) {
  // A scan code dropped by a full queue leaves nothing to read: no command.
  if (p.keys.queue.read == p.keys.queue.write) return;
  // The scan code is taken even when nothing is bound to it; left queued, 0x3C would next be read
  // as a key of its own. One byte cannot index past the 256 slots.
  Run(p, p.commands.extended[DequeueKey(p.console)]);
}

}  // namespace speller
