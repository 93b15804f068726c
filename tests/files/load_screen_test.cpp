// The Load File screen in-process: the name prompt, the file grid, and the
// reports of names that neither open nor match.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/load_document.h"
#include "files/text_file.h"
#include "../display/font_test_util.h"
#include "files_fixture.h"
#include "text/tis.h"

namespace speller::test {
namespace {

TEST(LoadDocument, EnterOnAnEmptyNameListsTheFolder) {
  FilesFixture f;
  f.Put("c/ALPHA.TXT", "first file");
  f.Put("c/BETA.TXT", "second file");
  std::filesystem::create_directories(f.Host("c/SUB"));  // folders are not listed
  f.Type({kEnter, Scan(0x4D), kEnter});  // the list, one name right, choose
  ASSERT_EQ(LoadDocument(f.p.console, f.p.files), 1);
  EXPECT_STREQ(f.p.editor.path.data(), "C:BETA.TXT");
  EXPECT_EQ(f.Texts(), std::vector<Bytes>{"second file"});
}

TEST(LoadDocument, ATypedDirectoryIsListedAndTheChosenNameOpened) {
  FilesFixture f;
  std::filesystem::create_directories(f.Host("d/TEXT"));
  for (const char* n : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT", "G.TXT"})
    f.Put(std::string("d/TEXT/") + n, n);
  // Seven names: row 1 holds A..E, row 2 F and G. Down from column 3 of
  // row 1 wraps back to row 1 (no name below it); Left from column 1 of the
  // last row goes to its last name, G.
  f.TypeText("d:\\text\\");
  f.Type({kEnter, Scan(0x4D), Scan(0x4D), Scan(0x50), Scan(0x4B), Scan(0x4B), Scan(0x50), Scan(0x4B), kEnter});
  ASSERT_EQ(LoadDocument(f.p.console, f.p.files), 1);
  EXPECT_STREQ(f.p.editor.path.data(), "D:\\TEXT\\G.TXT");
  EXPECT_EQ(f.Texts(), std::vector<Bytes>{"G.TXT"});
}

TEST(LoadDocument, ATypedNameOpensAtOnce) {
  FilesFixture f;
  f.Put("c/NOTE.TXT", "abc\r\n");
  f.TypeText("note.txt");
  f.Type({kEnter});
  ASSERT_EQ(LoadDocument(f.p.console, f.p.files), 1);
  EXPECT_STREQ(f.p.editor.path.data(), "C:NOTE.TXT");
  EXPECT_EQ(f.Texts(), (std::vector<Bytes>{"abc", ""}));
}

// Today's names typed at the prompt: long, with spaces (those at either end
// are no part of the name), and in Thai through F10's layout. The document
// is recorded under its DOS name, and F2 saves NAME.TVK beside it under the
// long name's base.
TEST(LoadDocument, LongSpacedAndThaiNamesAreTypedAndSavedBesideTheirFiles) {
  const std::string thai = "\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81";  // บันทึก
  struct Case {
    const char* name;
    std::string host;              // under c/
    std::vector<KeyStroke> keys;   // before Enter
    std::string path;              // recorded
    std::string saved;             // host name of NAME.TVK
  };
  const KeyStroke f10 = Scan(0x44);
  auto text = [](const std::string& s) {
    std::vector<KeyStroke> k;
    for (char c : s) k.push_back(Ascii(c));
    return k;
  };
  auto join = [](std::vector<std::vector<KeyStroke>> parts) {
    std::vector<KeyStroke> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const Case cases[] = {
      {"long", "longname-thai-notes.txt", text("longname-thai-notes.txt"), "C:\\LONG~G39.TXT",
       "longname-thai-notes.TVK"},
      {"its alias", "longname-thai-notes.txt", text("long~g39.txt"), "C:LONG~G39.TXT", "longname-thai-notes.TVK"},
      {"spaces", "my notes.txt", text("  my notes.txt "), "C:\\MYNO~V7A.TXT", "my notes.TVK"},
      // บันทึก is [yom7d on the Thai layout; F10 again for ".txt".
      {"Thai", thai + ".txt", join({{f10}, text("[yom7d"), {f10}, text(".txt")}),
       "C:\xBA\xD1\xB9\xB7\xD6\xA1.TXT", thai + ".TVK"},
      // A mark typed twice replaces itself, Backspace takes a mark back first.
      {"Thai with corrections", thai + ".txt",
       join({{f10}, text("[yy"), {kBackspace}, text("y"), text("om7d"), {f10}, text(".txt")}),
       "C:\xBA\xD1\xB9\xB7\xD6\xA1.TXT", thai + ".TVK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesFixture f;
    f.Put("c/" + c.host, "text");
    f.typist.keys.insert(f.typist.keys.end(), c.keys.begin(), c.keys.end());
    f.Type({kEnter});
    ASSERT_EQ(LoadDocument(f.p.console, f.p.files), 1);
    EXPECT_STREQ(f.p.editor.path.data(), c.path.c_str());
    EXPECT_EQ(f.Texts(), std::vector<Bytes>{"text"});
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
    EXPECT_EQ(f.Get("c/" + c.saved), "text\x1a");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Host("c")), {}), 2) << "one file saved";
  }
}

TEST(LoadDocument, EscAtThePromptGivesUp) {
  FilesFixture f;
  f.Type({Ascii('x'), kEsc});
  EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
  EXPECT_EQ(f.p.editor.currentLine, nullptr);
}

TEST(LoadDocument, EscInTheListShowsThePromptAgain) {
  FilesFixture f;
  f.Put("c/ONE.TXT", "1");
  f.Type({kEnter, kEsc, kEsc});
  EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
}

// The box for each cause, seen at a point inside all three boxes while the
// report waits for Esc; any other key leaves it up.
TEST(LoadDocument, NamesThatDoNotOpenAreReported) {
  struct Case {
    const char* name;
    int code;
    int boxColour;
  };
  for (const Case& c : {Case{"nope.txt", 20, 6}, Case{"q:x.txt", 1, 8}, Case{"e:x.txt", 2, 8}}) {
    SCOPED_TRACE(c.name);
    FilesFixture f;
    f.TypeText(c.name);
    f.Type({kEnter, Ascii('a'), kEsc, kEsc});
    f.typist.probeX = 195;
    f.typist.probeY = 215;
    EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
    EXPECT_EQ(f.p.files.criticalErrorCode, c.code);
    const size_t n = f.typist.probed.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(f.typist.probed[n - 3], c.boxColour) << "the box while 'a' was typed";
    EXPECT_EQ(f.typist.probed[n - 2], c.boxColour) << "the box after 'a'";
    EXPECT_NE(f.typist.probed[n - 1], c.boxColour) << "the box cleared after Esc";
    ASSERT_FALSE(f.machine.speaker().tones().empty());
    EXPECT_EQ(f.machine.speaker().tones().back().hertz, 440u);
  }
}

// A UTF-8 file with more characters TIS-620 lacks than free bytes: its own
// box names the first that found no byte and its line, in both builds; Esc
// takes it away and the prompt comes again.
TEST(LoadDocument, AFileWithTooManyCharactersNamesTheFirstThatFoundNoRoom) {
  std::string many = "a\nb\n";
  for (int cp = 0x100; cp < 0x100 + 28; ++cp) many += {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
  many += "\xF0\x9F\x98\x80\n";  // U+1F600 on line 3 is the 29th
  for (Build build : {Build::Vga, Build::Hercules}) {
    SCOPED_TRACE(build == Build::Vga ? "VGA" : "Hercules");
    FilesFixture f(build, /*utf8=*/true);
    FilesFixture plain(build);
    const std::optional<GlyphFont> font = BuiltFont();
    ASSERT_TRUE(font) << "Kelvaron.FON is not built";
    f.p.display.font = plain.p.display.font = *font;
    if (build == Build::Hercules) {
      f.p.display.EnterGraphicsMode();
      plain.p.display.EnterGraphicsMode();
    }
    f.Put("c/MANY.TXT", many);
    f.TypeText("many.txt");
    f.Type({kEnter, kEsc, kEsc});
    std::vector<uint32_t> shown, cleared;
    f.typist.beforeKey = [&](size_t left) {
      if (left == 2) shown = f.machine.panel().ShownPicture().rgb;
      if (left == 1) cleared = f.machine.panel().ShownPicture().rgb;
    };
    EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
    EXPECT_EQ(f.Get("c/MANY.TXT"), many);
    // The line that names the character, drawn alone in the box.
    plain.p.display.DrawTooManyCharactersBox(
        Tis("\xB5\xD1\xC7\xE1\xC3\xA1\xB7\xD5\xE8\xE0\xA1\xE7\xBA\xE4\xC1\xE8\xE4\xB4\xE9 U+1F600 \xBA\xC3\xC3\xB7\xD1\xB4 3"));
    const ScreenPicture expected = plain.machine.panel().ShownPicture();
    const int rowY = build == Build::Vga ? 189 : 178;
    ASSERT_EQ(shown.size(), expected.rgb.size());
    int differing = 0, inked = 0;
    for (int y = rowY; y < rowY + 20; ++y)
      for (int x = 8 * 16; x < 8 * 60; ++x) {
        const size_t at = size_t(y) * size_t(expected.width) + size_t(x);
        differing += shown[at] != expected.rgb[at];
        inked += expected.rgb[at] != expected.rgb[size_t(y) * size_t(expected.width) + 8 * 16 - 4];
      }
    EXPECT_EQ(differing, 0) << "the line naming U+1F600 on line 3";
    EXPECT_GT(inked, 100) << "the expected line has text";
    EXPECT_NE(shown, cleared) << "Esc took the box away";
  }
}

TEST(LoadDocument, AFailedReadShowsItsMessageAndThePromptAgain) {
  FilesFixture f;
  f.Put("c/LONG.TXT", Bytes(6000, 'x'));
  f.TypeText("long.txt");
  f.Type({kEnter, kEsc, kEsc});  // the error box, then give up
  EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
  EXPECT_EQ(f.p.editor.currentLine, nullptr);
  EXPECT_EQ(f.machine.heap().used(), 0u) << "the partial document was freed";
}

}  // namespace
}  // namespace speller::test
