// What the keys of a US PC keyboard put into the BIOS buffer: the ASCII byte
// and the scan code (set 1) for plain, Shift, Ctrl and Alt. Both hosts type
// through these tables, so a script's "key F5" and a press of F5 in the
// window give the program the same keystroke.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace speller {

// The key that types the ASCII character c (0x20..0x7E), with Shift when the
// character is on the upper half of its key. nullopt for other bytes.
std::optional<KeyStroke> CharKey(char c);

// The character on the upper half of the key whose lower half is c ('1' ->
// '!', 'a' -> 'A'); c itself when the key has no other half.
char ShiftedChar(char c);

// Scan code of the key that carries c (either case of a letter, either half of
// a punctuation key); 0 when no key carries it.
uint8_t ScanOfChar(char c);

// Ctrl held with the key that carries c: control bytes for letters and a few
// punctuation keys; nullopt where the BIOS stores nothing.
std::optional<KeyStroke> CtrlKey(char c);
// Alt held with the key that carries c: ASCII 0 and a scan code for letters,
// digits, '-' and '='; nullopt otherwise.
std::optional<KeyStroke> AltKey(char c);

enum class Shifts { None, Shift, Ctrl, Alt };

// F1..F12 (n = 1..12). F11 and F12 exist only on an enhanced keyboard.
std::optional<KeyStroke> FunctionKey(int n, Shifts shifts);

// The ten keys of the cursor block, by their keypad names.
enum class CursorKey { Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del };
// A cursor key without Shift, or with Ctrl. grey: the separate block of an
// enhanced keyboard, whose keys give ASCII 0xE0; the keypad keys give 0.
std::optional<KeyStroke> CursorKeyStroke(CursorKey key, bool grey, bool ctrl);

// Enter, Esc, Backspace and Tab, with their Shift and Ctrl forms.
enum class EditKey { Enter, Esc, Backspace, Tab };
std::optional<KeyStroke> EditKeyStroke(EditKey key, Shifts shifts);

// A key of the US PC keyboard by its place: the scan code (set 1) of its make
// code and whether the 0xE0 prefix comes with it (the separate cursor block,
// keypad Enter and keypad '/'). Every host names the key pressed this way,
// whatever its own key codes are.
struct PcKey {
  uint8_t scan = 0;
  bool extended = false;
};

// What is held or locked while a key goes down.
struct KeyMods {
  bool shift = false, ctrl = false, alt = false;
  bool capsLock = false, numLock = false;
};

// The keystroke the BIOS stores for the key going down with the mods:
// Caps Lock turns the letters only (Shift turns them back), Num Lock makes
// the keypad type digits (Shift swaps back for a moment), Alt wins over
// Ctrl and Ctrl over Shift. nullopt for keys the BIOS stores nothing for
// (a lone Shift, Alt with a cursor key, keypad 5 without Num Lock, ...).
std::optional<KeyStroke> KeyOfPress(PcKey key, const KeyMods& mods);

}  // namespace speller
