// SDL scancodes to the BIOS codes of the matching US PC keys.
#include "host/window_keys.h"

#include <array>
#include <utility>

#include "host/pc_keyboard.h"

namespace speller {

namespace {

// Keys that type a character, by the character on their lower half.
constexpr std::array<std::pair<SDL_Scancode, char>, 12> kPunctuation{{
    {SDL_SCANCODE_MINUS, '-'}, {SDL_SCANCODE_EQUALS, '='}, {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, ']'}, {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_SEMICOLON, ';'}, {SDL_SCANCODE_APOSTROPHE, '\''}, {SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_COMMA, ','}, {SDL_SCANCODE_PERIOD, '.'}, {SDL_SCANCODE_SLASH, '/'},
    {SDL_SCANCODE_SPACE, ' '},
}};

// These keys call CursorKeyStroke with true as its second argument, while the same cursor keys on
// the keypad pass false, so the two sets stay in separate tables.
constexpr std::array<std::pair<SDL_Scancode, CursorKey>, 10> kGreyKeys{{
    {SDL_SCANCODE_HOME, CursorKey::Home}, {SDL_SCANCODE_UP, CursorKey::Up},
    {SDL_SCANCODE_PAGEUP, CursorKey::PgUp}, {SDL_SCANCODE_LEFT, CursorKey::Left},
    {SDL_SCANCODE_RIGHT, CursorKey::Right}, {SDL_SCANCODE_END, CursorKey::End},
    {SDL_SCANCODE_DOWN, CursorKey::Down}, {SDL_SCANCODE_PAGEDOWN, CursorKey::PgDn},
    {SDL_SCANCODE_INSERT, CursorKey::Ins}, {SDL_SCANCODE_DELETE, CursorKey::Del},
}};

// Keypad keys with their cursor meaning, their Num Lock character and scan.
struct PadKey {
  SDL_Scancode code;
  // Empty for the middle 5, which gives a keystroke only as a digit.
  std::optional<CursorKey> cursor;
  char digit;
  // Used for the digit keystroke only; the cursor meaning goes through CursorKeyStroke, which is
  // not given this scan.
  uint8_t scan;
};
constexpr std::array<PadKey, 11> kPadKeys{{
    {SDL_SCANCODE_KP_7, CursorKey::Home, '7', 0x47}, {SDL_SCANCODE_KP_8, CursorKey::Up, '8', 0x48},
    {SDL_SCANCODE_KP_9, CursorKey::PgUp, '9', 0x49}, {SDL_SCANCODE_KP_4, CursorKey::Left, '4', 0x4B},
    {SDL_SCANCODE_KP_5, std::nullopt, '5', 0x4C}, {SDL_SCANCODE_KP_6, CursorKey::Right, '6', 0x4D},
    {SDL_SCANCODE_KP_1, CursorKey::End, '1', 0x4F}, {SDL_SCANCODE_KP_2, CursorKey::Down, '2', 0x50},
    {SDL_SCANCODE_KP_3, CursorKey::PgDn, '3', 0x51}, {SDL_SCANCODE_KP_0, CursorKey::Ins, '0', 0x52},
    {SDL_SCANCODE_KP_PERIOD, CursorKey::Del, '.', 0x53},
}};

// Reduces the modifier bits to one state, Alt before Ctrl before Shift: Ctrl+Alt+A is handled as
// Alt+A. Each mask covers the left and the right key, so either one is enough.
Shifts ShiftsOf(uint16_t mod) {
  if (mod & KMOD_ALT) return Shifts::Alt;
  if (mod & KMOD_CTRL) return Shifts::Ctrl;
  if (mod & KMOD_SHIFT) return Shifts::Shift;
  return Shifts::None;
}

// Alt and Ctrl take the unshifted character and ignore upper, so Caps Lock and Shift change
// nothing once either is held.
std::optional<KeyStroke> CharacterKey(char plain, Shifts shifts, bool upper) {
  switch (shifts) {
    case Shifts::Alt: return AltKey(plain);
    case Shifts::Ctrl: return CtrlKey(plain);
    default: return CharKey(upper ? ShiftedChar(plain) : plain);
  }
}

}  // namespace

std::optional<KeyStroke> TranslateSdlKey(SDL_Scancode sc, uint16_t mod) {
  const Shifts shifts = ShiftsOf(mod);
  const bool shift = (mod & KMOD_SHIFT) != 0;

  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    // Caps Lock turns the letters only, and Shift turns them back.
    const bool upper = shift != ((mod & KMOD_CAPS) != 0);
    // SDL numbers the letters in a row from A, so C, two further on, gives 'c'. With Caps Lock and
    // Shift both down upper is false, and it stays 'c'.
    return CharacterKey(char('a' + (sc - SDL_SCANCODE_A)), shifts, upper);
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
    // SDL puts 0 after 9, so the offset from 1 would be 9 and give ':'; hence its own case.
    const char plain = sc == SDL_SCANCODE_0 ? '0' : char('1' + (sc - SDL_SCANCODE_1));
    return CharacterKey(plain, shifts, shift);
  }
  for (const auto& [code, plain] : kPunctuation)
    if (sc == code) return CharacterKey(plain, shifts, shift);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return FunctionKey(1 + (sc - SDL_SCANCODE_F1), shifts);

  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return EditKeyStroke(EditKey::Enter, shifts);
    case SDL_SCANCODE_ESCAPE: return EditKeyStroke(EditKey::Esc, shifts);
    case SDL_SCANCODE_BACKSPACE: return EditKeyStroke(EditKey::Backspace, shifts);
    case SDL_SCANCODE_TAB: return EditKeyStroke(EditKey::Tab, shifts);
    // These four operator keys ignore every modifier, Num Lock included. They return before the
    // Alt test below, so Alt does not silence them.
    case SDL_SCANCODE_KP_DIVIDE: return KeyStroke{'/', 0x35, false};
    case SDL_SCANCODE_KP_MULTIPLY: return KeyStroke{'*', 0x37, false};
    case SDL_SCANCODE_KP_MINUS: return KeyStroke{'-', 0x4A, false};
    case SDL_SCANCODE_KP_PLUS: return KeyStroke{'+', 0x4E, false};
    default: break;
  }

  // Must follow the character, function and edit keys, which handle Alt themselves. From here on
  // it silences both the grey keys and the keypad, digits included.
  if (shifts == Shifts::Alt) return std::nullopt;  // Alt cursor codes came later
  const bool ctrl = shifts == Shifts::Ctrl;
  for (const auto& [code, key] : kGreyKeys)
    if (sc == code) return CursorKeyStroke(key, true, ctrl);
  for (const PadKey& k : kPadKeys) {
    if (sc != k.code) continue;
    // Num Lock makes the keypad type digits; Shift swaps back for a moment.
    const bool digits = !ctrl && (shift != ((mod & KMOD_NUM) != 0));
    // With Num Lock on, keypad 7 gives '7' with scan 0x47; adding Shift makes it Home. Ctrl always
    // selects the cursor meaning, whatever Num Lock says.
    if (digits) return KeyStroke{static_cast<uint8_t>(k.digit), k.scan, false};
    // Has to come before the dereference below: the 5 reaches this point with Num Lock off, or
    // with Ctrl held.
    if (!k.cursor) return std::nullopt;
    return CursorKeyStroke(*k.cursor, false, ctrl);
  }
  return std::nullopt;
}

}  // namespace speller
