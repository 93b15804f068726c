// Key tables of the US PC keyboard, from the IBM PC/AT BIOS keystroke codes.
#include "host/pc_keyboard.h"

#include <array>

namespace speller {

namespace {

// Turns characters, named keys and physical key presses into keystrokes of an ASCII byte and a
// scan code, by lookup in constant tables. KeyOfPress starts from a scan code and the held keys,
// reduces those to one shift state, and hands the key to the same builders that callers can use
// directly with a character or key name. A key that yields no keystroke comes back as nullopt,
// because an ASCII byte of 0 is a valid result. Nothing here keeps state between calls, so the
// functions can be called in any order.
struct CharPair {
  char plain, shifted;
  uint8_t scan;
};

// Every key that types a printable character, in keyboard order.
constexpr std::array<CharPair, 47> kCharKeys{{
    {'`', '~', 0x29}, {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04},
    {'4', '$', 0x05}, {'5', '%', 0x06}, {'6', '^', 0x07}, {'7', '&', 0x08},
    {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B}, {'-', '_', 0x0C},
    {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16},
    {'i', 'I', 0x17}, {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'[', '{', 0x1A},
    {']', '}', 0x1B}, {'a', 'A', 0x1E}, {'s', 'S', 0x1F}, {'d', 'D', 0x20},
    {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23}, {'j', 'J', 0x24},
    {'k', 'K', 0x25}, {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30}, {'n', 'N', 0x31}, {'m', 'M', 0x32},
    {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35},
}};

// Space has no second half and so no row in kCharKeys; each lookup that must accept it tests for
// it before searching the table.
constexpr uint8_t kSpaceScan = 0x39;

const CharPair* FindKey(char c) {
  for (const CharPair& k : kCharKeys)
    if (k.plain == c || k.shifted == c) return &k;
  return nullptr;
}

constexpr KeyStroke Key(uint8_t ascii, uint8_t scan, bool enhancedOnly = false) {
  return KeyStroke{ascii, scan, enhancedOnly};
}

}  // namespace

uint8_t ScanOfChar(char c) {
  // Without this test space would get 0, and CtrlKey and AltKey, which read 0 as "no such key",
  // would refuse it.
  if (c == ' ') return kSpaceScan;
  const CharPair* k = FindKey(c);
  return k ? k->scan : 0;
}

char ShiftedChar(char c) {
  // Only the lower halves are compared, so a character that is already shifted comes back
  // unchanged: '1' gives '!', and '!' stays '!'.
  for (const CharPair& k : kCharKeys)
    if (k.plain == c) return k.shifted;
  return c;
}

std::optional<KeyStroke> CharKey(char c) {
  if (c == ' ') return Key(' ', kSpaceScan);
  const CharPair* k = FindKey(c);
  if (!k) return std::nullopt;
  // The ASCII byte is the character asked for while the scan code belongs to the key, so '1' gives
  // 0x31 and '!' gives 0x21, both with scan 0x02.
  return Key(static_cast<uint8_t>(c), k->scan);
}

std::optional<KeyStroke> CtrlKey(char c) {
  const uint8_t scan = ScanOfChar(c);
  if (scan == 0) return std::nullopt;
  // Letters map to 1..26 in either case: 'c' and 'C' both give 0x03 with scan 0x2E.
  if (c >= 'a' && c <= 'z') return Key(static_cast<uint8_t>(c - 'a' + 1), scan);
  if (c >= 'A' && c <= 'Z') return Key(static_cast<uint8_t>(c - 'A' + 1), scan);
  switch (c) {
    case ' ': return Key(' ', scan);
    case '[': case '{': return Key(0x1B, scan);
    case '\\': case '|': return Key(0x1C, scan);
    case ']': case '}': return Key(0x1D, scan);
    case '6': case '^': return Key(0x1E, scan);
    case '-': case '_': return Key(0x1F, scan);
    case '2': case '@': return Key(0x00, scan);  // Ctrl-2 is the NUL key
    default: return std::nullopt;
  }
}

std::optional<KeyStroke> AltKey(char c) {
  const uint8_t scan = ScanOfChar(c);
  if (scan == 0) return std::nullopt;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Key(0, scan);
  // The digit row has its own run of codes in place of the keys' scan codes: '1' gives 0x78 and
  // '9' gives 0x80. '0' follows '9' on the keyboard, so it continues the run at 0x81 below.
  if (c >= '1' && c <= '9') return Key(0, static_cast<uint8_t>(0x78 + (c - '1')));
  switch (c) {
    case '0': return Key(0, 0x81);
    case '-': return Key(0, 0x82);
    case '=': return Key(0, 0x83);
    case ' ': return Key(' ', scan);
    default: return std::nullopt;
  }
}

std::optional<KeyStroke> FunctionKey(int n, Shifts shifts) {
  if (n < 1 || n > 12) return std::nullopt;
  if (n <= 10) {
    // Indexed by the value of Shifts, so the order must stay None, Shift, Ctrl, Alt. Each base is
    // the code of F1 and the others count up from it: Shift-F5 is 0x54 + 4 = 0x58.
    static constexpr std::array<uint8_t, 4> kBase{0x3B, 0x54, 0x5E, 0x68};
    return Key(0, static_cast<uint8_t>(kBase[static_cast<int>(shifts)] + n - 1));
  }
  // F11 and F12 have a separate run of two codes per shift state, hence the offset of 11: Alt-F12
  // is 0x8B + 1 = 0x8C.
  static constexpr std::array<uint8_t, 4> kBase{0x85, 0x87, 0x89, 0x8B};
  return Key(0, static_cast<uint8_t>(kBase[static_cast<int>(shifts)] + n - 11), true);
}

std::optional<KeyStroke> CursorKeyStroke(CursorKey key, bool grey, bool ctrl) {
  struct Codes {
    uint8_t plain, ctrl;
    bool ctrlEnhanced;  // the Ctrl form came with the enhanced keyboard
  };
  // Indexed by the value of CursorKey, so the rows must keep the order of that enum.
  static constexpr std::array<Codes, 10> kCodes{{
      {0x47, 0x77, false},  // Home
      {0x48, 0x8D, true},   // Up
      {0x49, 0x84, false},  // PgUp
      {0x4B, 0x73, false},  // Left
      {0x4D, 0x74, false},  // Right
      {0x4F, 0x75, false},  // End
      {0x50, 0x91, true},   // Down
      {0x51, 0x76, false},  // PgDn
      {0x52, 0x92, true},   // Ins
      {0x53, 0x93, true},   // Del
  }};
  const Codes& c = kCodes[static_cast<int>(key)];
  const uint8_t ascii = grey ? 0xE0 : 0x00;
  if (!ctrl) return Key(ascii, c.plain);
  return Key(ascii, c.ctrl, c.ctrlEnhanced);
}

std::optional<KeyStroke> EditKeyStroke(EditKey key, Shifts shifts) {
  if (shifts == Shifts::Alt) return std::nullopt;  // enhanced-only codes, not used
  switch (key) {
    case EditKey::Enter: return Key(shifts == Shifts::Ctrl ? 0x0A : 0x0D, 0x1C);
    case EditKey::Esc: return Key(0x1B, 0x01);
    case EditKey::Backspace: return Key(shifts == Shifts::Ctrl ? 0x7F : 0x08, 0x0E);
    case EditKey::Tab:
      // Shift-Tab keeps the scan code of Tab and differs only in its ASCII byte of 0, so a reader
      // must look at both bytes to tell it from other keys.
      if (shifts == Shifts::Shift) return Key(0x00, 0x0F);
      if (shifts == Shifts::Ctrl) return Key(0x00, 0x94, true);
      return Key(0x09, 0x0F);
  }
  return std::nullopt;
}

namespace {

// The keypad keys with their cursor meaning and their Num Lock character.
struct PadKey {
  uint8_t scan;
  // Empty for the middle key, which has a digit but no cursor meaning; test it before
  // dereferencing.
  std::optional<CursorKey> cursor;
  char digit;
};
constexpr std::array<PadKey, 11> kPadKeys{{
    {0x47, CursorKey::Home, '7'}, {0x48, CursorKey::Up, '8'},   {0x49, CursorKey::PgUp, '9'},
    {0x4B, CursorKey::Left, '4'}, {0x4C, std::nullopt, '5'},    {0x4D, CursorKey::Right, '6'},
    {0x4F, CursorKey::End, '1'},  {0x50, CursorKey::Down, '2'}, {0x51, CursorKey::PgDn, '3'},
    {0x52, CursorKey::Ins, '0'},  {0x53, CursorKey::Del, '.'},
}};

constexpr uint8_t kEnterScan = 0x1C, kEscScan = 0x01, kBackspaceScan = 0x0E, kTabScan = 0x0F;
constexpr uint8_t kF1Scan = 0x3B, kF10Scan = 0x44, kF11Scan = 0x57, kF12Scan = 0x58;
constexpr uint8_t kPadSlashScan = 0x35, kPadStarScan = 0x37, kPadMinusScan = 0x4A, kPadPlusScan = 0x4E;

// Reduces the held keys to one state by testing in order of precedence: Ctrl and Shift together
// count as Ctrl.
Shifts ShiftsOf(const KeyMods& m) {
  if (m.alt) return Shifts::Alt;
  if (m.ctrl) return Shifts::Ctrl;
  if (m.shift) return Shifts::Shift;
  return Shifts::None;
}

// upper matters only without Ctrl and Alt; those builders get the lower half of the key, so Caps
// Lock cannot change their result.
std::optional<KeyStroke> CharacterKey(char plain, Shifts shifts, bool upper) {
  switch (shifts) {
    case Shifts::Alt: return AltKey(plain);
    case Shifts::Ctrl: return CtrlKey(plain);
    default: return CharKey(upper ? ShiftedChar(plain) : plain);
  }
}

}  // namespace

std::optional<KeyStroke> KeyOfPress(PcKey key, const KeyMods& mods) {
  const Shifts shifts = ShiftsOf(mods);
  // An extended key can share its scan code with a character key: 0x35 is '/' on the main block
  // and, with the prefix, the keypad slash. Extended keys therefore skip the character and
  // function key tables.
  if (!key.extended) {
    if (key.scan == kSpaceScan) return CharacterKey(' ', shifts, mods.shift);
    for (const CharPair& k : kCharKeys) {
      if (k.scan != key.scan) continue;
      const bool letter = k.plain >= 'a' && k.plain <= 'z';
      // The inequality acts as an exclusive or: with Caps Lock on, 'a' alone gives 'A', and with
      // Shift as well gives 'a'. For '1' Caps Lock is ignored and Shift alone selects '!'.
      return CharacterKey(k.plain, shifts, letter ? mods.shift != mods.capsLock : mods.shift);
    }
    if (key.scan >= kF1Scan && key.scan <= kF10Scan) return FunctionKey(1 + key.scan - kF1Scan, shifts);
    // These two codes do not continue the run that ends with F10 at 0x44; the keypad codes
    // 0x47..0x53 lie between, so they are matched one by one.
    if (key.scan == kF11Scan || key.scan == kF12Scan) return FunctionKey(key.scan == kF11Scan ? 11 : 12, shifts);
  }
  switch (key.scan) {
    // The prefix is not looked at here, so keypad Enter gives the same keystroke as the main Enter
    // key.
    case kEnterScan: return EditKeyStroke(EditKey::Enter, shifts);
    case kEscScan: return EditKeyStroke(EditKey::Esc, shifts);
    case kBackspaceScan: return EditKeyStroke(EditKey::Backspace, shifts);
    case kTabScan: return EditKeyStroke(EditKey::Tab, shifts);
    case kPadSlashScan: if (key.extended) return Key('/', kPadSlashScan); break;
    case kPadStarScan: return Key('*', kPadStarScan);
    case kPadMinusScan: return Key('-', kPadMinusScan);
    case kPadPlusScan: return Key('+', kPadPlusScan);
    default: break;
  }
  if (shifts == Shifts::Alt) return std::nullopt;  // Alt cursor codes came later
  const bool ctrl = shifts == Shifts::Ctrl;
  for (const PadKey& k : kPadKeys) {
    if (k.scan != key.scan) continue;
    // The separate cursor block never types digits, so Num Lock is not consulted for it.
    if (key.extended) return k.cursor ? CursorKeyStroke(*k.cursor, true, ctrl) : std::nullopt;
    // Shift and Num Lock cancel each other: scan 0x47 with just one of them gives '7', with both
    // or neither Home. Ctrl always selects the cursor meaning.
    const bool digits = !ctrl && (mods.shift != mods.numLock);
    if (digits) return Key(static_cast<uint8_t>(k.digit), k.scan);
    if (!k.cursor) return std::nullopt;
    return CursorKeyStroke(*k.cursor, false, ctrl);
  }
  return std::nullopt;
}

}  // namespace speller
