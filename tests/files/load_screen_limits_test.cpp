// The Load File screen at its limits: the name field with 64 characters and
// with Backspace at either end, and the file grid with empty, single, full
// and overfull pages in both builds.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/machine.h"
#include "../display/font_test_util.h"
#include "files/load_document.h"
#include "files/text_file.h"
#include "files_fixture.h"
#include "text/tis.h"

namespace speller::test {
namespace {

const KeyStroke kPgUp = Scan(0x49), kPgDn = Scan(0x51), kUp = Scan(0x48), kDown = Scan(0x50), kLeft = Scan(0x4B),
                kRight = Scan(0x4D);

// 64 characters that name the file N.TX: a 65th character would make it
// N.TXT, which holds something else.
TEST(LoadScreenLimits, SixtyFourCharactersAndNoMore) {
  std::string typed = "C:";
  for (int i = 0; i < 29; ++i) typed += ".\\";
  typed += "N.TX";
  ASSERT_EQ(typed.size(), 64u);
  FilesFixture f;
  f.Put("c/N.TX", "the 64-character name");
  f.Put("c/N.TXT", "a 65th character was taken");
  f.TypeText(typed + "T");
  f.Type({kEnter});
  ASSERT_EQ(LoadDocument(f.p.console, f.p.files), 1);
  EXPECT_EQ(f.Texts(), std::vector<Bytes>{"the 64-character name"});
}

TEST(LoadScreenLimits, BackspacePastTheStartIsIgnored) {
  FilesFixture f;
  f.Put("c/C.TXT", "c");
  f.Type({Ascii('a'), Ascii('b'), kBackspace, kBackspace, kBackspace, kBackspace});
  f.TypeText("c.txt");
  f.Type({kEnter});
  ASSERT_EQ(LoadDocument(f.p.console, f.p.files), 1);
  EXPECT_STREQ(f.p.editor.path.data(), "C:C.TXT");
}

// The field's pixels (text columns 39 to 67 of the row at y 82) after
// typing keys and leaving with Esc, which draws nothing more.
std::vector<int> FieldAfter(const std::string& text, int backspaces, const std::string& more) {
  FilesFixture f;
  const std::optional<GlyphFont> font = BuiltFont();
  EXPECT_TRUE(font) << "Kelvaron.FON is not built";
  if (font) f.p.display.font = *font;
  f.TypeText(text);
  for (int i = 0; i < backspaces; ++i) f.Type({kBackspace});
  f.TypeText(more);
  f.Type({kEsc});
  EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
  std::vector<int> pixels;
  for (int y = 82; y < 102; ++y)
    for (int x = 39 * 8; x < 68 * 8; ++x) pixels.push_back(f.machine.vga().Pixel(x, y));
  return pixels;
}

// Backspace on a name longer than the field brings the character before the
// visible 28 back into view and keeps the insertion column at its maximum,
// so that the next character shifts the field again.
TEST(LoadScreenLimits, TheFieldShowsTheLast28Characters) {
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  struct Case {
    const char* name;
    std::string text;
    int backspaces;
    std::string more;
    std::string same;  // typed alone, gives the same field
  };
  const std::vector<Case> cases = {
      {"30 typed, two removed", thirty, 2, "", thirty.substr(0, 28)},
      {"30 typed, one removed", thirty, 1, "", thirty.substr(0, 29)},
      {"30 typed, two removed, one typed", thirty, 2, "!", thirty.substr(0, 28) + "!"},
      {"29 typed, two removed", thirty.substr(0, 29), 2, "", thirty.substr(0, 27)},
      {"28 typed, one removed, two typed", thirty.substr(0, 28), 1, "!?", thirty.substr(0, 27) + "!?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> seen = FieldAfter(c.text, c.backspaces, c.more);
    EXPECT_EQ(seen, FieldAfter(c.same, 0, ""));
    EXPECT_NE(seen, FieldAfter(c.text, 0, "")) << "the field did not change";
  }
}

// A Thai name in the field: its marks stand in the cells of the letters
// before them, as the text drawing composes them, also when the field has
// scrolled and a mark is taken back.
TEST(LoadScreenLimits, ThaiMarksJoinTheirCellsInTheField) {
  const std::optional<GlyphFont> font = BuiltFont();
  ASSERT_TRUE(font) << "Kelvaron.FON is not built";
  auto field = [&](const std::vector<KeyStroke>& keys, const std::string& drawn) {
    FilesFixture f;
    f.p.display.font = *font;
    f.typist.keys.insert(f.typist.keys.end(), keys.begin(), keys.end());
    f.Type({kEsc});
    EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
    const NameField& n = f.p.display.profile.nameField;
    if (!drawn.empty()) f.p.display.DrawText(n.y, n.first, n.highlight, Tis(drawn.c_str()));
    std::vector<int> pixels;
    for (int y = 82; y < 102; ++y)
      for (int x = 39 * 8; x < 68 * 8; ++x) pixels.push_back(f.machine.vga().Pixel(x, y));
    return pixels;
  };
  const KeyStroke f10 = Scan(0x44);
  std::vector<KeyStroke> keys = {f10};
  for (char c : std::string("[yom7d")) keys.push_back(Ascii(c));  // บันทึก
  EXPECT_EQ(field(keys, ""), field({}, "\xBA\xD1\xB9\xB7\xD6\xA1"));
  // 30 cells typed (บั and 29 more letters), the last mark taken back.
  std::vector<KeyStroke> more = {f10, Ascii('['), Ascii('y')};
  for (int i = 0; i < 29; ++i) more.push_back(Ascii('d'));  // ก
  more.push_back(Ascii('y'));
  more.push_back(kBackspace);
  EXPECT_EQ(field(more, ""), field({}, std::string(28, '\xA1')));
}

struct GridCase {
  const char* name;
  Build build;
  int files;
  std::vector<KeyStroke> keys;  // between the list's appearance and Enter
  int chosen;                   // the number of the file opened
};

TEST(LoadScreenLimits, GridMovesAndPages) {
  const Build V = Build::Vga, H = Build::Hercules;
  const std::vector<GridCase> cases = {
      {"one name: every move stays", V, 1, {kUp, kDown, kLeft, kRight, kPgDn, kPgUp}, 0},
      {"full page: PgDn does nothing", V, 75, {kPgDn, kRight}, 1},
      {"full page: Up from row 1 to row 15", V, 75, {kUp}, 70},
      {"full page: Left on the last row to its last name", V, 75, {kUp, kLeft}, 74},
      {"full page: Left from column 1 to column 5", V, 75, {kLeft}, 4},
      {"full page: Right from column 5 to column 1", V, 75, {kLeft, kRight, kDown}, 5},
      {"full page: Down from row 15 to row 1", V, 75, {kUp, kDown}, 0},
      {"76 names: the second page holds one", V, 76, {kPgDn, kDown, kUp, kLeft, kRight}, 75},
      {"76 names: PgUp back to the first page", V, 76, {kPgDn, kPgUp, kRight}, 1},
      {"PgUp on the first page does nothing", V, 151, {kPgUp, kDown}, 5},
      {"151 names: the third page holds one", V, 151, {kPgDn, kPgDn, kPgDn}, 150},
      {"151 names: PgUp from the third page", V, 151, {kPgDn, kPgDn, kPgUp, kDown}, 80},
      {"eight names: Up in a column without a second row", V, 8, {kLeft, kUp}, 4},
      {"eight names: Up in a column with one", V, 8, {kUp}, 5},
      {"eight names: Right from the last name", V, 8, {kUp, kRight, kRight, kRight}, 5},
      {"eight names: Down past the last row", V, 8, {kRight, kRight, kDown, kDown}, 2},
      {"Hercules, eleven names: Up from row 1 to row 9", H, 11, {kUp}, 8},
      {"Hercules: Left from column 1 to the last row of the last column", H, 11, {kUp, kLeft}, 10},
      {"Hercules: Right from the last column", H, 11, {kUp, kLeft, kRight}, 1},
      {"Hercules: Down past the last row of the last column", H, 11, {kLeft, kDown, kDown}, 9},
      {"Hercules: Up in the last column", H, 11, {kLeft, kUp}, 10},
      {"Hercules, 46 names: the second page", H, 46, {kPgDn, kUp}, 45},
      {"Hercules, 46 names: PgUp back", H, 46, {kPgDn, kPgUp, kDown}, 1},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilesFixture f(c.build);
    std::filesystem::create_directories(f.Host("d/LIST"));
    for (int i = 0; i < c.files; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "F%03d.TXT", i);
      f.Put(std::string("d/LIST/") + name, name);
    }
    f.TypeText("d:\\list\\");
    f.Type({kEnter});
    for (const KeyStroke& k : c.keys) f.Type({k});
    f.Type({kEnter});
    ASSERT_EQ(LoadDocument(f.p.console, f.p.files), 1);
    char want[16];
    std::snprintf(want, sizeof want, "F%03d.TXT", c.chosen);
    EXPECT_EQ(f.Texts(), std::vector<Bytes>{want});
  }
}

// A folder with no file: the not-found report, then the prompt again.
TEST(LoadScreenLimits, AnEmptyFolderIsReported) {
  FilesFixture f;
  std::filesystem::create_directories(f.Host("d/EMPTY"));
  f.TypeText("d:\\empty\\");
  f.Type({kEnter, kEsc, kEsc});
  EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
  EXPECT_EQ(f.p.files.criticalErrorCode, 20);
  ASSERT_FALSE(f.machine.speaker().tones().empty());
  EXPECT_EQ(f.machine.heap().used(), 0u);
}

}  // namespace
}  // namespace speller::test
