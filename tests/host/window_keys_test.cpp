// Window key presses to the keystrokes of a US PC keyboard.
#include <gtest/gtest.h>

#include "host/window_keys.h"

namespace speller {
namespace {

// Each row pairs a press and its modifier mask with the keystroke expected back. The ASCII byte
// carries the modifiers' effect, while the scan code often stays that of the key, so both are
// checked.
TEST(WindowKeys, PressesGiveUsPcKeystrokes) {
  struct Case {
    SDL_Scancode code;
    uint16_t mod;
    uint8_t ascii, scan;
    // True in the F11 and F12 rows only, so marking too many keys fails as well.
    bool enhancedOnly;
  };
  // Ctrl with a letter keeps the low five bits of its code: 'Y' is 0x59, and 0x59 & 0x1F is 0x19.
  // Shift cancels Caps Lock on letters and Num Lock on the keypad. Alt wins over Ctrl and leaves
  // ASCII 0. Left and keypad 4 share scan code 0x4B, so only the ASCII byte, 0xE0 or 0, tells them
  // apart.
  const Case cases[] = {
      {SDL_SCANCODE_A, 0, 'a', 0x1E, false},
      {SDL_SCANCODE_A, KMOD_LSHIFT, 'A', 0x1E, false},
      {SDL_SCANCODE_A, KMOD_CAPS, 'A', 0x1E, false},
      {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 'a', 0x1E, false},
      {SDL_SCANCODE_Y, KMOD_LCTRL, 0x19, 0x15, false},
      {SDL_SCANCODE_X, KMOD_LALT, 0x00, 0x2D, false},
      {SDL_SCANCODE_X, KMOD_LALT | KMOD_LCTRL, 0x00, 0x2D, false},
      {SDL_SCANCODE_1, 0, '1', 0x02, false},
      {SDL_SCANCODE_7, KMOD_LSHIFT, '&', 0x08, false},
      {SDL_SCANCODE_0, KMOD_LSHIFT, ')', 0x0B, false},
      {SDL_SCANCODE_1, KMOD_LALT, 0x00, 0x78, false},
      {SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT, '"', 0x28, false},
      {SDL_SCANCODE_SLASH, KMOD_LSHIFT, '?', 0x35, false},
      {SDL_SCANCODE_GRAVE, 0, '`', 0x29, false},
      {SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, 0x1B, 0x1A, false},
      {SDL_SCANCODE_SPACE, 0, ' ', 0x39, false},
      {SDL_SCANCODE_RETURN, 0, 0x0D, 0x1C, false},
      {SDL_SCANCODE_KP_ENTER, 0, 0x0D, 0x1C, false},
      {SDL_SCANCODE_RETURN, KMOD_LCTRL, 0x0A, 0x1C, false},
      {SDL_SCANCODE_ESCAPE, 0, 0x1B, 0x01, false},
      {SDL_SCANCODE_BACKSPACE, 0, 0x08, 0x0E, false},
      {SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, 0x7F, 0x0E, false},
      {SDL_SCANCODE_TAB, 0, 0x09, 0x0F, false},
      {SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x00, 0x0F, false},
      {SDL_SCANCODE_F1, 0, 0, 0x3B, false},
      {SDL_SCANCODE_F10, 0, 0, 0x44, false},
      {SDL_SCANCODE_F1, KMOD_LSHIFT, 0, 0x54, false},
      {SDL_SCANCODE_F1, KMOD_LCTRL, 0, 0x5E, false},
      {SDL_SCANCODE_F1, KMOD_LALT, 0, 0x68, false},
      {SDL_SCANCODE_F11, 0, 0, 0x85, true},
      {SDL_SCANCODE_F12, 0, 0, 0x86, true},
      {SDL_SCANCODE_LEFT, 0, 0xE0, 0x4B, false},
      {SDL_SCANCODE_LEFT, KMOD_LCTRL, 0xE0, 0x73, false},
      {SDL_SCANCODE_RIGHT, KMOD_LCTRL, 0xE0, 0x74, false},
      {SDL_SCANCODE_DELETE, 0, 0xE0, 0x53, false},
      {SDL_SCANCODE_INSERT, 0, 0xE0, 0x52, false},
      {SDL_SCANCODE_PAGEDOWN, 0, 0xE0, 0x51, false},
      {SDL_SCANCODE_KP_4, 0, 0x00, 0x4B, false},
      {SDL_SCANCODE_KP_4, KMOD_LCTRL, 0x00, 0x73, false},
      {SDL_SCANCODE_KP_6, KMOD_LCTRL, 0x00, 0x74, false},
      {SDL_SCANCODE_KP_4, KMOD_NUM, '4', 0x4B, false},
      {SDL_SCANCODE_KP_4, KMOD_NUM | KMOD_LSHIFT, 0x00, 0x4B, false},
      {SDL_SCANCODE_KP_7, 0, 0x00, 0x47, false},
      {SDL_SCANCODE_KP_0, 0, 0x00, 0x52, false},
      {SDL_SCANCODE_KP_PERIOD, 0, 0x00, 0x53, false},
      {SDL_SCANCODE_KP_PLUS, 0, '+', 0x4E, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scancode " << c.code << " mod " << c.mod);
    const std::optional<KeyStroke> k = TranslateSdlKey(c.code, c.mod);
    // Ends the test at a row without a keystroke, since the lines below dereference the optional.
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->ascii, c.ascii);
    EXPECT_EQ(k->scan, c.scan);
    EXPECT_EQ(k->enhancedOnly, c.enhancedOnly);
  }
}

// An empty optional means nothing is typed, unlike a keystroke whose ASCII byte is 0. The modifier
// can decide it: Left gives a keystroke alone and with Ctrl, but none with Alt.
TEST(WindowKeys, KeysTheBiosIgnoresGiveNothing) {
  const std::pair<SDL_Scancode, uint16_t> cases[] = {
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT}, {SDL_SCANCODE_CAPSLOCK, 0},
      {SDL_SCANCODE_LEFT, KMOD_LALT},     {SDL_SCANCODE_KP_5, 0},
      {SDL_SCANCODE_SEMICOLON, KMOD_LCTRL}, {SDL_SCANCODE_SEMICOLON, KMOD_LALT},
  };
  for (const auto& [code, mod] : cases)
    EXPECT_FALSE(TranslateSdlKey(code, mod).has_value()) << code << " " << mod;
}

}  // namespace
}  // namespace speller
