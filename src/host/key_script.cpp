// Parsing of key scripts into keystrokes, waits and snapshots.
#include "host/key_script.h"

#include <array>
#include <charconv>
#include <utility>

#include "host/pc_keyboard.h"

namespace speller {

namespace {

// Turns the text of a key script into a flat list of steps for the script host. ParseKeyScript
// goes through the text line by line, passing key names to KeyOfName and Thai text to ThaiKeys;
// both get their keystrokes from the functions of pc_keyboard. The first bad line fails the whole
// script, so a caller never gets part of a list. Key names ignore the case of ASCII letters,
// through SameName, while command words must be in lower case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The array size must match the number of entries. A spare slot would hold an empty name, and a
// "key" line without a name would then match it.
constexpr std::array<std::pair<std::string_view, CursorKey>, 10> kCursorNames{{
    {"Home", CursorKey::Home}, {"Up", CursorKey::Up},     {"PgUp", CursorKey::PgUp},
    {"Left", CursorKey::Left}, {"Right", CursorKey::Right}, {"End", CursorKey::End},
    {"Down", CursorKey::Down}, {"PgDn", CursorKey::PgDn}, {"Ins", CursorKey::Ins},
    {"Del", CursorKey::Del},
}};

constexpr std::array<std::pair<std::string_view, EditKey>, 4> kEditNames{{
    {"Enter", EditKey::Enter}, {"Esc", EditKey::Esc},
    {"Backspace", EditKey::Backspace}, {"Tab", EditKey::Tab},
}};

// `grey` and `ctrl` are passed on unchanged, so one name table serves both the keypad and the
// separate cursor block.
std::optional<KeyStroke> CursorByName(std::string_view name, bool grey, bool ctrl) {
  for (const auto& [n, key] : kCursorNames)
    if (SameName(name, n)) return CursorKeyStroke(key, grey, ctrl);
  return std::nullopt;
}

// A single letter A..Z (either case) after a "Ctrl-"/"Alt-" prefix.
std::optional<char> Letter(std::string_view rest) {
  if (rest.size() != 1) return std::nullopt;
  char c = rest[0];
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (c < 'A' || c > 'Z') return std::nullopt;
  return c;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameName(s.substr(0, prefix.size()), prefix);
}

// Decodes one UTF-8 character at s[i], advancing i; nullopt for bad UTF-8.
std::optional<uint32_t> NextCodePoint(std::string_view s, size_t& i) {
  // char may be signed, so bytes are made unsigned before the masks and comparisons. The caller
  // must make sure that i is inside s.
  const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t lead = b(i);
  // The number of bytes that follow the lead byte, from 0 to 3; it also picks the smallest allowed
  // value in kMin.
  int extra = 0;
  uint32_t cp = 0;
  if (lead < 0x80) { cp = lead; }
  else if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
  else return std::nullopt;
  if (i + static_cast<size_t>(extra) >= s.size()) return std::nullopt;  // cut short
  for (int k = 1; k <= extra; ++k) {
    const uint8_t c = b(i + static_cast<size_t>(k));
    if ((c & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits. For E0 B8 81 the lead gives 0, the next byte 0x38, and
    // the last (0x38 << 6) | 1 = 0xE01.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  static constexpr std::array<uint32_t, 4> kMin{0, 0x80, 0x800, 0x10000};
  if (cp < kMin[static_cast<size_t>(extra)] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    return std::nullopt;
  // i moves only on success, past the lead byte and its followers.
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

std::string Hex(uint32_t cp) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) s += kDigits[(cp >> shift) & 0xF];
  return s;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The carriage return is dropped only at the end, where a Windows line end leaves one.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Neither '/' nor '\\' is accepted, and "." and ".." are refused, so the name can't lead out of
// the snapshot folder.
bool ValidSnapName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<KeyStroke> KeyOfName(std::string_view name) {
  if (SameName(name, "Space")) return CharKey(' ');
  for (const auto& [n, key] : kEditNames)
    if (SameName(name, n)) return EditKeyStroke(key, Shifts::None);
  if (auto k = CursorByName(name, false, false)) return k;
  // Once a prefix matches, its result is final: "Grey-Enter" is unknown and isn't tried as another
  // kind of key.
  if (StartsWith(name, "Grey-")) return CursorByName(name.substr(5), true, false);
  if (StartsWith(name, "Ctrl-")) {
    std::string_view rest = name.substr(5);
    // Left and Right are the only cursor keys taken with Ctrl. Letter wants a single character, so
    // "Ctrl-Home" ends as unknown.
    if (SameName(rest, "Left")) return CursorKeyStroke(CursorKey::Left, false, true);
    if (SameName(rest, "Right")) return CursorKeyStroke(CursorKey::Right, false, true);
    if (auto c = Letter(rest)) return CtrlKey(*c);
    return std::nullopt;
  }
  if (StartsWith(name, "Alt-")) {
    if (auto c = Letter(name.substr(4))) return AltKey(*c);
    return std::nullopt;
  }
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    const char* first = name.data() + 1;
    const char* last = name.data() + name.size();
    auto [p, ec] = std::from_chars(first, last, n);
    // A leading zero is refused, so "F01" is no key. Numbers outside 1 to 12, such as 99, parse
    // here and are turned down by FunctionKey.
    if (ec == std::errc() && p == last && name[1] != '0') return FunctionKey(n, Shifts::None);
  }
  return std::nullopt;
}

std::optional<std::vector<KeyStroke>> ThaiKeys(std::string_view utf8, const ThaiLayoutKeys& layout,
                                               std::string* error) {
  std::vector<KeyStroke> keys;
  size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<uint32_t> cp = NextCodePoint(utf8, i);
    if (!cp) {
      *error = "bad UTF-8";
      return std::nullopt;
    }
    // The byte the program should receive. ASCII stays as it is; for Thai, U+0E19 gives 0x18 +
    // 0xA1 = 0xB9.
    uint32_t byte = 0;
    if (*cp >= 0x20 && *cp <= 0x7E) byte = *cp;
    else if (*cp >= 0x0E01 && *cp <= 0x0E5B) byte = *cp - 0x0E01 + 0xA1;
    else {
      *error = Hex(*cp) + " is neither ASCII nor Thai";
      return std::nullopt;
    }
    // The lowest key that enters the byte alone; a key that enters two bytes
    // ('&') never counts.
    std::optional<KeyStroke> key;
    // ASCII characters are looked up in the layout too, since with Thai input on a key may enter
    // something other than its own character. The search ends at 0x7E, so the layout's last entry,
    // for 0x7F, is not used.
    for (int a = 0x20; a <= 0x7E && !key; ++a) {
      const LayoutKey& k = layout[static_cast<size_t>(a - 0x20)];
      if (k.count == 1 && k.bytes[0] == byte) key = CharKey(char(a));
    }
    if (!key) {
      *error = Hex(*cp) + " is on no key of the Thai layout";
      return std::nullopt;
    }
    keys.push_back(*key);
  }
  return keys;
}

std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view script, std::string* error,
                                                      const ThaiLayoutKeys* thaiLayout) {
  std::vector<ScriptStep> steps;
  // Raised before a line is looked at, so messages count from 1. Blank lines and comments count as
  // well.
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  while (!script.empty()) {
    ++lineNumber;
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    // The last line may have no newline. The test is needed because npos + 1 wraps to 0, which
    // would remove nothing and repeat the line forever.
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    // Removed here because "text" and "thai" use the untrimmed rest of the line and would
    // otherwise try to type it. Trailing spaces stay, as they are part of what is typed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;

    // Only a space ends the command word. With a tab after "key", the whole line is taken as an
    // unknown command.
    const size_t space = line.find(' ');
    const std::string_view command = line.substr(0, space);
    // "text" and "thai" keep their argument as written, spaces and all.
    const std::string_view raw =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const std::string_view arg = Trim(raw);
    // A fresh step for each line, of kind Key by default. "text" and "thai" reuse it for all their
    // characters, so those steps carry the same line number.
    ScriptStep step;
    step.line = lineNumber;
    if (command == "key") {
      const std::optional<KeyStroke> k = KeyOfName(arg);
      if (!k) return fail("unknown key name '" + std::string(arg) + "'");
      step.key = *k;
      steps.push_back(step);
    } else if (command == "text") {
      // Just one space separates command and text, so "text" followed by two spaces types one
      // space.
      if (raw.empty()) return fail("text with nothing to type");
      for (char c : raw) {
        // A tab or a byte above 0x7E has no key here and fails the line.
        const std::optional<KeyStroke> k = CharKey(c);
        if (!k) return fail("text can only type printable ASCII");
        step.key = *k;
        steps.push_back(step);
      }
    } else if (command == "thai") {
      if (raw.empty()) return fail("thai with nothing to type");
      // Tested before ThaiKeys is called, because the layout pointer may be null and is
      // dereferenced there.
      if (!thaiLayout) return fail("thai needs a program with a Thai layout");
      std::string why;
      const std::optional<std::vector<KeyStroke>> keys = ThaiKeys(raw, *thaiLayout, &why);
      if (!keys) return fail(why);
      for (const KeyStroke& k : *keys) {
        step.key = k;
        steps.push_back(step);
      }
    } else if (command == "wait") {
      uint32_t n = 0;
      auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
      // About 15 hours of ticks at most: enough for any test, and no overflow
      // when turned into milliseconds.
      if (arg.empty() || ec != std::errc() || p != arg.data() + arg.size() || n > 1000000)
        return fail("wait needs a number of ticks from 0 to 1000000");
      step.kind = ScriptStep::Kind::Wait;
      step.ticks = n;
      steps.push_back(step);
    } else if (command == "close") {
      if (!arg.empty()) return fail("close takes nothing after it");
      step.kind = ScriptStep::Kind::Close;
      steps.push_back(step);
    } else if (command == "snap") {
      if (!ValidSnapName(arg)) return fail("snap needs a name of letters, digits, '-', '_' and '.'");
      step.kind = ScriptStep::Kind::Snap;
      // Copied, because `arg` only points into the script text.
      step.name = std::string(arg);
      steps.push_back(step);
    } else {
      return fail("unknown command '" + std::string(command) + "'");
    }
  }
  // An empty script, or one of comments alone, gives an empty list and not nullopt.
  return steps;
}

}  // namespace speller
