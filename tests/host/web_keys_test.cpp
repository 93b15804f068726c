// The page's keys (KeyboardEvent.code) give the BIOS the keystrokes the
// window gives for the same keys.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/web_keys.h"
#include "host/window_keys.h"

namespace speller {
namespace {

// Each key of a US PC keyboard by its SDL scancode and its KeyboardEvent.code.
std::vector<std::pair<SDL_Scancode, std::string>> SameKeys() {
  std::vector<std::pair<SDL_Scancode, std::string>> keys;
  // SDL numbers the letters in one unbroken run, so i = 0 pairs A with "KeyA" and i = 25 pairs Z
  // with "KeyZ".
  for (int i = 0; i < 26; ++i) keys.emplace_back(SDL_Scancode(SDL_SCANCODE_A + i), std::string("Key") + char('A' + i));
  for (int i = 0; i < 9; ++i) keys.emplace_back(SDL_Scancode(SDL_SCANCODE_1 + i), std::string("Digit") + char('1' + i));
  // SDL puts 0 after 9, while in ASCII '0' comes before '1', so the loop above can't reach it: '1'
  // + 9 would be ':'.
  keys.emplace_back(SDL_SCANCODE_0, "Digit0");
  for (int i = 0; i < 12; ++i) keys.emplace_back(SDL_Scancode(SDL_SCANCODE_F1 + i), "F" + std::to_string(i + 1));
  // Keys whose codes follow no pattern. The last three, Shift, Caps Lock and the left Meta key,
  // are there to compare refusals as well as keystrokes.
  const std::pair<SDL_Scancode, const char*> others[] = {
      {SDL_SCANCODE_MINUS, "Minus"}, {SDL_SCANCODE_EQUALS, "Equal"}, {SDL_SCANCODE_LEFTBRACKET, "BracketLeft"},
      {SDL_SCANCODE_RIGHTBRACKET, "BracketRight"}, {SDL_SCANCODE_BACKSLASH, "Backslash"},
      {SDL_SCANCODE_SEMICOLON, "Semicolon"}, {SDL_SCANCODE_APOSTROPHE, "Quote"}, {SDL_SCANCODE_GRAVE, "Backquote"},
      {SDL_SCANCODE_COMMA, "Comma"}, {SDL_SCANCODE_PERIOD, "Period"}, {SDL_SCANCODE_SLASH, "Slash"},
      {SDL_SCANCODE_SPACE, "Space"}, {SDL_SCANCODE_RETURN, "Enter"}, {SDL_SCANCODE_KP_ENTER, "NumpadEnter"},
      {SDL_SCANCODE_ESCAPE, "Escape"}, {SDL_SCANCODE_BACKSPACE, "Backspace"}, {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_KP_DIVIDE, "NumpadDivide"}, {SDL_SCANCODE_KP_MULTIPLY, "NumpadMultiply"},
      {SDL_SCANCODE_KP_MINUS, "NumpadSubtract"}, {SDL_SCANCODE_KP_PLUS, "NumpadAdd"},
      {SDL_SCANCODE_HOME, "Home"}, {SDL_SCANCODE_UP, "ArrowUp"}, {SDL_SCANCODE_PAGEUP, "PageUp"},
      {SDL_SCANCODE_LEFT, "ArrowLeft"}, {SDL_SCANCODE_RIGHT, "ArrowRight"}, {SDL_SCANCODE_END, "End"},
      {SDL_SCANCODE_DOWN, "ArrowDown"}, {SDL_SCANCODE_PAGEDOWN, "PageDown"}, {SDL_SCANCODE_INSERT, "Insert"},
      {SDL_SCANCODE_DELETE, "Delete"}, {SDL_SCANCODE_KP_0, "Numpad0"}, {SDL_SCANCODE_KP_1, "Numpad1"},
      {SDL_SCANCODE_KP_2, "Numpad2"}, {SDL_SCANCODE_KP_3, "Numpad3"}, {SDL_SCANCODE_KP_4, "Numpad4"},
      {SDL_SCANCODE_KP_5, "Numpad5"}, {SDL_SCANCODE_KP_6, "Numpad6"}, {SDL_SCANCODE_KP_7, "Numpad7"},
      {SDL_SCANCODE_KP_8, "Numpad8"}, {SDL_SCANCODE_KP_9, "Numpad9"}, {SDL_SCANCODE_KP_PERIOD, "NumpadDecimal"},
      {SDL_SCANCODE_LSHIFT, "ShiftLeft"}, {SDL_SCANCODE_CAPSLOCK, "CapsLock"}, {SDL_SCANCODE_LGUI, "MetaLeft"},
  };
  for (const auto& [sdl, code] : others) keys.emplace_back(sdl, code);
  return keys;
}

TEST(WebKeys, EveryKeyGivesWhatTheWindowGivesWithEveryModifier) {
  // Each row gives the same modifiers in SDL's bits and in the page's. SDL tells left from right,
  // but the page's flags have a single Shift, so the Caps Lock row uses the right Shift to cover
  // that side too.
  const std::pair<uint16_t, uint32_t> mods[] = {
      {0, 0},
      {KMOD_LSHIFT, kWebShift},
      {KMOD_LCTRL, kWebCtrl},
      {KMOD_LALT, kWebAlt},
      {KMOD_LALT | KMOD_LCTRL, kWebAlt | kWebCtrl},
      {KMOD_CAPS, kWebCapsLock},
      {KMOD_CAPS | KMOD_RSHIFT, kWebCapsLock | kWebShift},
      {KMOD_NUM, kWebNumLock},
      {KMOD_NUM | KMOD_LSHIFT, kWebNumLock | kWebShift},
      {KMOD_NUM | KMOD_LCTRL, kWebNumLock | kWebCtrl},
  };
  int typed = 0;
  for (const auto& [sdl, code] : SameKeys()) {
    for (const auto& [sdlMod, webMod] : mods) {
      SCOPED_TRACE(code + " with modifiers " + std::to_string(webMod));
      const std::optional<KeyStroke> window = TranslateSdlKey(sdl, sdlMod);
      const std::optional<KeyStroke> page = TranslateWebKey(code, webMod);
      // Both sides must agree on refusing a key as well. This has to be an ASSERT, because the
      // checks below dereference both values after testing only page.
      ASSERT_EQ(page.has_value(), window.has_value());
      if (!page) continue;
      ++typed;
      EXPECT_EQ(page->ascii, window->ascii);
      EXPECT_EQ(page->scan, window->scan);
      EXPECT_EQ(page->enhancedOnly, window->enhancedOnly);
    }
  }
  // 93 keys under 10 modifier sets make 930 pairs. Without this floor, two translators that
  // refused everything would agree on each pair and pass.
  EXPECT_GT(typed, 700);  // the table reaches the keys, not only the refusals
}

// The comparison above can't notice a mistake that both translators share, so this test holds the
// page's side to fixed values.
TEST(WebKeys, CodesGiveTheirPcKeystrokes) {
  struct Case {
    const char* code;
    uint32_t mods;
    uint8_t ascii, scan;
  };
  // ArrowLeft and Numpad4 share scan code 0x4B and differ only in the character, 0xE0 against 0,
  // until Num Lock turns the latter into '4'. Alt+X keeps its scan code but has character 0, and
  // Ctrl+W gives 0x17 because W is the 23rd letter.
  const Case cases[] = {
      {"KeyL", 0, 'l', 0x26},        {"KeyL", kWebShift, 'L', 0x26},  {"Semicolon", 0, ';', 0x27},
      {"Digit7", kWebShift, '&', 0x08}, {"KeyX", kWebAlt, 0x00, 0x2D}, {"KeyW", kWebCtrl, 0x17, 0x11},
      {"F5", 0, 0x00, 0x3F},         {"F10", 0, 0x00, 0x44},          {"F12", 0, 0x00, 0x86},
      {"ArrowLeft", 0, 0xE0, 0x4B},  {"Numpad4", 0, 0x00, 0x4B},      {"Numpad4", kWebNumLock, '4', 0x4B},
      {"NumpadEnter", 0, 0x0D, 0x1C}, {"NumpadDivide", 0, '/', 0x35}, {"Backspace", kWebCtrl, 0x7F, 0x0E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::optional<KeyStroke> k = TranslateWebKey(c.code, c.mods);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->ascii, c.ascii);
    EXPECT_EQ(k->scan, c.scan);
  }
  // Codes that must give no keystroke: F0 and F13 lie just outside F1 to F12, while "Key", "KeyAB"
  // and "Digit" have a known prefix followed by too little or too much, so matching the prefix
  // alone isn't enough.
  for (const char* none : {"IntlBackslash", "MetaLeft", "ShiftRight", "F13", "F0", "Key", "KeyAB", "Digit", "AudioVolumeUp", ""})
    EXPECT_FALSE(TranslateWebKey(none, 0).has_value()) << none;
}

}  // namespace
}  // namespace speller
