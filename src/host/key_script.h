// Key scripts of the script host. One command a line:
//   key NAME     one key: F1..F12, Enter, Esc, Tab, Backspace, Space, Up, Down,
//                Left, Right, Home, End, PgUp, PgDn, Ins, Del (keypad keys),
//                Grey-Up .. Grey-Del (the separate cursor block), Ctrl-A ..
//                Ctrl-Z, Alt-A .. Alt-Z, Ctrl-Left, Ctrl-Right
//   text ABC     the ASCII characters after "text ", each typed as its key
//   thai TEXT    UTF-8 Thai (and ASCII) typed through the Thai layout's keys
//   wait N       let N BIOS ticks pass
//   snap NAME    write NAME.png of the shown picture
//   close        ask the program to end, as the window's close button does
//                (HostPanel::RequestClose)
//   # ...        a comment; blank lines are skipped
// Key names are matched without regard to case.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace speller {

struct ScriptStep {
  enum class Kind { Key, Wait, Snap, Close };
  Kind kind = Kind::Key;
  KeyStroke key;       // Kind::Key
  uint32_t ticks = 0;  // Kind::Wait
  std::string name;    // Kind::Snap: file name without ".png"
  int line = 0;        // where it came from, for messages
};

// The keystroke of a script key name, or nullopt for an unknown name.
std::optional<KeyStroke> KeyOfName(std::string_view name);

// A program's Thai layout as the script needs it: for each typed ASCII byte
// 0x20..0x7F, the bytes the program enters for that key while its Thai input
// is on (count 1 or 2). The program's main hands it over at start-up, so the
// host needs nothing of the program itself.
struct LayoutKey {
  uint8_t count = 0;
  std::array<uint8_t, 2> bytes{};
};
using ThaiLayoutKeys = std::array<LayoutKey, 96>;

// The keys that type a UTF-8 text through the Thai layout: for each character
// (ASCII 0x20..0x7E, or Thai U+0E01..U+0E5B taken as TIS-620 0xA1..0xFB) the
// lowest ASCII key that enters that byte alone. nullopt, with the reason in
// *error, for bad UTF-8 or a character no key enters.
std::optional<std::vector<KeyStroke>> ThaiKeys(std::string_view utf8, const ThaiLayoutKeys& layout,
                                               std::string* error);

// The steps of a whole script (each "text"/"thai" character is its own key
// step). nullopt, with "line N: reason" in *error, at the first bad line;
// without a layout every "thai" line is such a line.
std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view script, std::string* error,
                                                      const ThaiLayoutKeys* thaiLayout = nullptr);

}  // namespace speller
