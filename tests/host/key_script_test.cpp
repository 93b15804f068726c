// Key scripts: every key name to its BIOS pair, the text and thai lines, and
// the refusal of bad lines with their line numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/thai_layout_keys.h"
#include "platform/machine.h"
#include "host/key_script.h"

namespace speller {

// Follows a key script from text to keystrokes at three levels: KeyOfName turns one name into a
// key, ThaiKeys turns UTF-8 text into the keys that enter it, and ParseKeyScript turns a whole
// script into steps. The last two work from this layout table, which the tests share and only
// read. All three refuse with an empty optional; ThaiKeys and ParseKeyScript also fill in an error
// text.
inline const ThaiLayoutKeys kThaiKeys = HostLayoutKeys();
namespace {

// The name is borrowed, so its characters must outlive the table. enhancedOnly defaults to false,
// and just the F11 and F12 rows set it.
struct NamedKey {
  const char* name;
  uint8_t ascii, scan;
  bool enhancedOnly = false;
};

TEST(KeyScript, EveryKeyNameGivesItsAsciiAndScan) {
  // A Grey key shares its scan with the plain key and differs in the ASCII byte: Up is 0 and 0x48,
  // Grey-Up is 0xE0 and 0x48.
  std::vector<NamedKey> table = {
      {"F1", 0, 0x3B}, {"F2", 0, 0x3C}, {"F3", 0, 0x3D}, {"F4", 0, 0x3E},
      {"F5", 0, 0x3F}, {"F6", 0, 0x40}, {"F7", 0, 0x41}, {"F8", 0, 0x42},
      {"F9", 0, 0x43}, {"F10", 0, 0x44}, {"F11", 0, 0x85, true}, {"F12", 0, 0x86, true},
      {"Enter", 0x0D, 0x1C}, {"Esc", 0x1B, 0x01}, {"Tab", 0x09, 0x0F},
      {"Backspace", 0x08, 0x0E}, {"Space", 0x20, 0x39},
      {"Up", 0, 0x48}, {"Down", 0, 0x50}, {"Left", 0, 0x4B}, {"Right", 0, 0x4D},
      {"Home", 0, 0x47}, {"End", 0, 0x4F}, {"PgUp", 0, 0x49}, {"PgDn", 0, 0x51},
      {"Ins", 0, 0x52}, {"Del", 0, 0x53},
      {"Grey-Up", 0xE0, 0x48}, {"Grey-Down", 0xE0, 0x50}, {"Grey-Left", 0xE0, 0x4B},
      {"Grey-Right", 0xE0, 0x4D}, {"Grey-Home", 0xE0, 0x47}, {"Grey-End", 0xE0, 0x4F},
      {"Grey-PgUp", 0xE0, 0x49}, {"Grey-PgDn", 0xE0, 0x51}, {"Grey-Ins", 0xE0, 0x52},
      {"Grey-Del", 0xE0, 0x53},
      {"Ctrl-Left", 0, 0x73}, {"Ctrl-Right", 0, 0x74},
      // Names are matched without regard to case.
      {"enter", 0x0D, 0x1C}, {"ctrl-y", 0x19, 0x15}, {"alt-x", 0, 0x2D}, {"f5", 0, 0x3F},
  };
  // Letters: Ctrl gives the control byte, Alt gives 0; both keep the scan.
  const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // Scans run on without gaps along a letter row, so the first scan plus the column gives the
  // letter's own. Y is column 5 of the first row: 0x10 + 5 = 0x15, as in the ctrl-y entry above.
  const uint8_t firstScan[] = {0x10, 0x1E, 0x2C};
  static std::vector<std::string> names;  // keeps the c_str()s alive
  // Two names for each of 26 letters. Without the reserve, a growing vector would move its
  // strings, and a short string's characters may sit inside the string object, so pointers already
  // stored in the table would dangle.
  names.reserve(52);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i] != 0; ++i) {
      const char c = rows[r][i];
      const uint8_t scan = static_cast<uint8_t>(firstScan[r] + i);
      names.push_back(std::string("Ctrl-") + c);
      // Ctrl-A is 1 and Ctrl-Z is 26; for Y, 'Y' - 'A' + 1 = 25 = 0x19.
      table.push_back({names.back().c_str(), static_cast<uint8_t>(c - 'A' + 1), scan});
      names.push_back(std::string("Alt-") + c);
      table.push_back({names.back().c_str(), 0, scan});
    }
  for (const NamedKey& k : table) {
    SCOPED_TRACE(k.name);
    const std::optional<KeyStroke> got = KeyOfName(k.name);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->ascii, k.ascii);
    EXPECT_EQ(got->scan, k.scan);
    EXPECT_EQ(got->enhancedOnly, k.enhancedOnly);
  }
}

TEST(KeyScript, UnknownKeyNamesAreRefused) {
  // Near misses of real names: F01 fails though F1 is a key, and Alt-Left fails though Ctrl-Left
  // is one.
  for (const char* name : {"", "F0", "F13", "F01", "Ctrl-", "Ctrl-1", "Alt-Left", "Grey-F1",
                           "Grey-", "Shift", "Enterr", "Alt-XY"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(KeyOfName(name).has_value());
  }
}

TEST(KeyScript, LinesBecomeSteps) {
  std::string error;
  const auto steps = ParseKeyScript(
      "# a comment\n"
      "\n"
      "key F5\r\n"
      "text aB !\n"
      "  wait 18\n"
      "snap after-check_1\n"
      "thai \xE0\xB8\x81\xE0\xB9\x89 1\n"  // KO KAI, MAI THO, space, digit 1
      "close\n",
      &error, &kThaiKeys);
  ASSERT_TRUE(steps.has_value()) << error;
  using K = ScriptStep::Kind;
  struct Want {
    K kind;
    uint8_t ascii, scan;
    int line;
  };
  // A text or thai line becomes one step per character, all with the same line number. Capital B
  // keeps its upper-case ASCII with the scan of the B key, and the Thai line's digit 1 is entered
  // by '@', scan 0x03.
  const std::vector<Want> want = {
      {K::Key, 0, 0x3F, 3},     {K::Key, 'a', 0x1E, 4},   {K::Key, 'B', 0x30, 4},
      {K::Key, ' ', 0x39, 4},   {K::Key, '!', 0x02, 4},   {K::Wait, 0, 0, 5},
      {K::Snap, 0, 0, 6},       {K::Key, 'd', 0x20, 7},   {K::Key, 'h', 0x23, 7},
      {K::Key, ' ', 0x39, 7},   {K::Key, '@', 0x03, 7},   {K::Close, 0, 0, 8},
  };
  // Stops the test on a wrong count, since the loop and the fixed indexes below rely on it.
  ASSERT_EQ(steps->size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const ScriptStep& s = (*steps)[i];
    EXPECT_EQ(s.kind, want[i].kind);
    EXPECT_EQ(s.line, want[i].line);
    if (s.kind == K::Key) {
      EXPECT_EQ(s.key.ascii, want[i].ascii);
      EXPECT_EQ(s.key.scan, want[i].scan);
    }
  }
  // Step 5 is the wait, after F5 and the four typed characters; step 6 is the snap.
  EXPECT_EQ((*steps)[5].ticks, 18u);
  EXPECT_EQ((*steps)[6].name, "after-check_1");
}

TEST(KeyScript, ThaiTypesTheKeyWhoseLayoutEntryIsTheByte) {
  struct Case {
    const char* utf8;
    const char* keys;
  };
  // The layout byte is the code point's offset from U+0E00 plus 0xA0: U+0E32 gives 0x32 + 0xA0 =
  // 0xD2. The expected string then names the key whose entry holds that byte, one character per
  // key.
  const Case cases[] = {
      {"\xE0\xB8\x81", "d"},                   // U+0E01 KO KAI = 0xA1
      {"\xE0\xB8\xB2", "k"},                   // U+0E32 SARA AA = 0xD2
      {"\xE0\xB8\xB1\xE0\xB9\x89", "yh"},      // MAI HAN-AKAT, MAI THO: never '&'
      {"\xE0\xB9\x86", "q"},                   // U+0E46 MAIYAMOK = 0xE6
      {"0", "Q"},                              // ASCII digits come from shifted keys
      {"( )", "Z X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string error;
    const auto keys = ThaiKeys(c.utf8, kThaiKeys, &error);
    ASSERT_TRUE(keys.has_value()) << error;
    // Equal lengths keep the index into c.keys within its text.
    ASSERT_EQ(keys->size(), std::string(c.keys).size());
    for (size_t i = 0; i < keys->size(); ++i) EXPECT_EQ((*keys)[i].ascii, uint8_t(c.keys[i]));
  }
}

TEST(KeyScript, ThaiRefusesWhatNoKeyEnters) {
  // Being in the Thai block is not enough: the byte must also belong to a key that enters a
  // character. Malformed UTF-8 is refused as a whole, not typed in part.
  const char* bad[] = {
      "\xE0\xB9\x90",  // U+0E50 THAI DIGIT ZERO: not on the layout
      "\xE0\xB8\xBB",  // U+0E3B: unassigned, would be 0xDB, the unused '&' entry
      "\xC3\xA9",      // U+00E9: not Thai
      "\xE0\xB8",      // cut short
      "\xC0\x80",      // overlong
      "\t",            // control character
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(ThaiKeys(text, kThaiKeys, &error).has_value()) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(KeyScript, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* error;
  };
  // One bad line refuses the whole script, even after a good one, as the F13 case shows. Command
  // words are matched by case, so KEY is unknown, while key names are not. The wait limit is
  // tested one past its end, and the slash in ../x is outside the characters a snap name may have.
  const Case cases[] = {
      {"key F5\nkey F13\n", "line 2: unknown key name 'F13'"},
      {"key\n", "line 1: unknown key name ''"},
      {"# c\n\npress F1\n", "line 3: unknown command 'press'"},
      {"text\n", "line 1: text with nothing to type"},
      {"text caf\xC3\xA9\n", "line 1: text can only type printable ASCII"},
      {"wait\n", "line 1: wait needs a number of ticks from 0 to 1000000"},
      {"wait -1\n", "line 1: wait needs a number of ticks from 0 to 1000000"},
      {"wait 5x\n", "line 1: wait needs a number of ticks from 0 to 1000000"},
      {"wait 1000001\n", "line 1: wait needs a number of ticks from 0 to 1000000"},
      {"snap\n", "line 1: snap needs a name of letters, digits, '-', '_' and '.'"},
      {"snap ../x\n", "line 1: snap needs a name of letters, digits, '-', '_' and '.'"},
      {"snap a b\n", "line 1: snap needs a name of letters, digits, '-', '_' and '.'"},
      {"thai \xE0\xB9\x90\n", "line 1: U+0E50 is on no key of the Thai layout"},
      {"KEY F1\n", "line 1: unknown command 'KEY'"},
      {"close now\n", "line 1: close takes nothing after it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.script, &error, &kThaiKeys).has_value());
    // The whole message is compared, so a change to its wording in the parser must be made here
    // too.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace speller
