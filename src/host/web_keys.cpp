// KeyboardEvent.code names to the places of the matching US PC keys.
#include "host/web_keys.h"

#include <array>
#include <utility>

namespace speller {

namespace {

// Keys that type a character, by the character on their lower half.
constexpr std::array<std::pair<std::string_view, char>, 12> kPunctuation{{
    {"Minus", '-'}, {"Equal", '='}, {"BracketLeft", '['}, {"BracketRight", ']'},
    {"Backslash", '\\'}, {"Semicolon", ';'}, {"Quote", '\''}, {"Backquote", '`'},
    {"Comma", ','}, {"Period", '.'}, {"Slash", '/'}, {"Space", ' '},
}};

// The other keys the BIOS knows, with their make codes.
constexpr std::array<std::pair<std::string_view, PcKey>, 32> kOtherKeys{{
    {"Enter", {0x1C, false}},       {"NumpadEnter", {0x1C, true}},
    {"Escape", {0x01, false}},      {"Backspace", {0x0E, false}},
    {"Tab", {0x0F, false}},         {"NumpadDivide", {0x35, true}},
    {"NumpadMultiply", {0x37, false}}, {"NumpadSubtract", {0x4A, false}},
    {"NumpadAdd", {0x4E, false}},   {"F11", {0x57, false}},
    {"F12", {0x58, false}},
    {"Home", {0x47, true}},         {"ArrowUp", {0x48, true}},
    {"PageUp", {0x49, true}},       {"ArrowLeft", {0x4B, true}},
    {"ArrowRight", {0x4D, true}},   {"End", {0x4F, true}},
    {"ArrowDown", {0x50, true}},    {"PageDown", {0x51, true}},
    {"Insert", {0x52, true}},       {"Delete", {0x53, true}},
    {"Numpad7", {0x47, false}},     {"Numpad8", {0x48, false}},
    {"Numpad9", {0x49, false}},     {"Numpad4", {0x4B, false}},
    {"Numpad5", {0x4C, false}},     {"Numpad6", {0x4D, false}},
    {"Numpad1", {0x4F, false}},     {"Numpad2", {0x50, false}},
    {"Numpad3", {0x51, false}},     {"Numpad0", {0x52, false}},
    {"NumpadDecimal", {0x53, false}},
}};

// The character after a prefix of one letter or digit: "KeyQ" -> 'q',
// "Digit7" -> '7'; 0 otherwise.
char SuffixChar(std::string_view code, std::string_view prefix, char first, char last) {
  // The length test comes first: it turns away "Key" and "Digit12", and it means back() has a
  // character to read.
  if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return 0;
  const char c = code.back();
  // The 0 that means no match is the null character, not the digit: "Digit0" gives '0', which is
  // nonzero and passes the callers' if.
  return c >= first && c <= last ? c : 0;
}

}  // namespace

std::optional<PcKey> PcKeyOfCode(std::string_view code) {
  // ScanOfChar is given the lower-case letter, the unshifted one, so "KeyQ" goes in as 'q'; shift
  // plays no part until TranslateWebKey.
  if (const char c = SuffixChar(code, "Key", 'A', 'Z')) return PcKey{ScanOfChar(char(c - 'A' + 'a')), false};
  if (const char c = SuffixChar(code, "Digit", '0', '9')) return PcKey{ScanOfChar(c), false};
  for (const auto& [name, plain] : kPunctuation)
    if (code == name) return PcKey{ScanOfChar(plain), false};
  // "F11" and "F12" also enter here, match nothing and fall through to kOtherKeys, because their
  // codes 0x57 and 0x58 do not follow on from F10.
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    // A character that is no digit sets n to -100, and a digit after it only takes n further down
    // (-100 * 10 + 1 = -999), so such a name cannot reach the range 1 to 10.
    for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -100;
    // F1 to F10 have consecutive make codes: F1 is 0x3B, F10 is 0x3B + 9 = 0x44.
    if (n >= 1 && n <= 10) return PcKey{uint8_t(0x3B + n - 1), false};
  }
  for (const auto& [name, key] : kOtherKeys)
    if (code == name) return key;
  return std::nullopt;
}

std::optional<KeyStroke> TranslateWebKey(std::string_view code, uint32_t modifiers) {
  const std::optional<PcKey> key = PcKeyOfCode(code);
  if (!key) return std::nullopt;
  KeyMods mods;
  // Each bit is tested by itself, so 5 means shift and alt together, and bits without a name here
  // are ignored.
  mods.shift = (modifiers & kWebShift) != 0;
  mods.ctrl = (modifiers & kWebCtrl) != 0;
  mods.alt = (modifiers & kWebAlt) != 0;
  mods.capsLock = (modifiers & kWebCapsLock) != 0;
  mods.numLock = (modifiers & kWebNumLock) != 0;
  return KeyOfPress(*key, mods);
}

}  // namespace speller
