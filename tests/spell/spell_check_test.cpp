// The F5 pass on a document built in memory: where it starts and where it
// stops, the fixed acceptance rules, the English checker, the answers of the
// misspelled-word dialog, the store-word dialog of F4, the personal words'
// covering rule, where the dialog stands, and the end of the document.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "platform/english_checker.h"
#include "spell/personal_words.h"
#include "spell/spell_check_pass.h"
#include "spell/store_word_dialog.h"
#include "spell_rig.h"

namespace speller::test {
namespace {

// Runs the spelling commands on small documents under scripted keys and judges them by the editor
// state, the tones played, the screen and the bytes left in PERSDICT. A SpellRig supplies the
// machine, dictionary and document; Run returns an empty string only if the command and its key
// script end together, so a script must hold just the answers the command asks for. Tones add up
// over the life of a rig, and dialogs are counted by them. Thai text is TIS-620, one byte a
// character, but vowels and marks above or below a letter take no cell, so byte and column
// positions differ.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
// With n at 0 this gives no key lines, so a case without dialogs sends just its closing Enter.
std::string Keys(const std::string& key, int n) { return Repeat("key " + key + "\n", n); }

// The window invariants the pass must leave behind.
void ExpectCursorInWindow(const SpellRig& rig) {
  const EditorState& e = rig.p->editor;
  EXPECT_GE(e.cursorRow, 1);
  EXPECT_LE(e.cursorRow, 21);
  EXPECT_EQ(rig.LineOf(e.currentLine) - rig.LineOf(e.topLine) + 1, e.cursorRow);
  EXPECT_GE(e.cursorColumn, e.leftColumn);
  // The window shows 75 cells, from leftColumn to leftColumn + 74.
  EXPECT_LE(e.cursorColumn, e.leftColumn + 74);
}

TEST(SpellCheckPass, StopsOnTheFirstWrongWordFromTheCursor) {
  // Positions count from 1. In "ขาวกิน ดีขาว" the second ขาว starts at byte 10 but in column 8,
  // because the vowels of กิน and ดี take a byte each and no cell.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int line;
    int16_t column;
    int wantLine, wantByte, wantColumn, wantRow;
  };
  // 82 words of 3 bytes make 246, and the 4 bytes of ดีมา bring the line to 250.
  const std::string clean250 = Repeat(T("กิน"), 82) + T("ดีมา");
  // For the word after 270 bytes, 90 times กิน fills bytes 1 to 270 and, at 2 cells each, columns
  // 1 to 180, so the word is expected at byte 271, column 181.
  const Case cases[] = {
      {"from the line start", {T("ขาวกิน ดีขาว")}, 1, 1, 1, 1, 1, 1},
      {"from the middle of the line", {T("ขาวกิน ดีขาว")}, 1, 6, 1, 10, 8, 1},
      {"from the line end", {T("กินดี"), T("มาขาว")}, 1, 4, 2, 3, 3, 2},
      {"from past the line end", {T("ขาวดี"), T("มาขาว")}, 1, 30, 2, 3, 3, 2},
      {"a clean line of exactly 250 bytes", {clean250, T("ขาว")}, 1, 1, 2, 1, 1, 2},
      // The first slice ends inside a word: it is checked again from there.
      {"a clean line of 300 bytes", {Repeat(T("กิน"), 100), T("ขาว")}, 1, 1, 2, 1, 1, 2},
      {"a wrong word after 270 bytes", {Repeat(T("กิน"), 90) + T("ขาว")}, 1, 1, 1, 271, 181, 1},
      // 150 bytes from cell 3: the window stays where the word starts.
      {"a long run of unknown text", {T("ดี ") + Repeat(T("ขาว"), 50)}, 1, 1, 1, 4, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpellRig rig(c.lines);
    rig.PutCursor(c.line, c.column);
    ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Enter\n"), "");
    const EditorState& e = rig.p->editor;
    EXPECT_EQ(rig.LineOf(e.currentLine), c.wantLine);
    EXPECT_EQ(e.lineNumber, c.wantLine);
    EXPECT_EQ(rig.p->editor.cursorByte, c.wantByte);
    EXPECT_EQ(e.cursorColumn, c.wantColumn);
    EXPECT_EQ(e.cursorRow, c.wantRow);
    // Enter also closes the end-of-document box, so the script alone doesn't prove that the pass
    // stopped on a word; the dialog's tone does.
    EXPECT_EQ(rig.Dialogs(), 1);
    EXPECT_EQ(rig.p->display.settings.invertPlanes, 0);
    ExpectCursorInWindow(rig);
  }
}

TEST(SpellCheckPass, AWordOnANewPageMovesTheWindowThere) {
  std::vector<std::string> lines(24, T("กิน"));
  lines.push_back(T("ขาว"));
  SpellRig rig(lines);
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Enter\n"), "");
  const EditorState& e = rig.p->editor;
  EXPECT_EQ(rig.LineOf(e.currentLine), 25);
  EXPECT_EQ(rig.LineOf(e.topLine), 22);
  EXPECT_EQ(e.cursorRow, 4);
}

TEST(SpellCheckPass, FixedRulesAcceptWithAShortBeep) {
  // The full-stop rule and the lone ณ beep when they accept a word; Latin words pass silently when
  // there is no English checker.
  struct Case {
    const char* name;
    std::string line;
    int dialogs;
    int beeps;  // 523 Hz, 100 ms
  };
  const Case cases[] = {
      {"one letter before a full stop", T("ดี ก. มา"), 0, 1},
      {"two letters before a full stop", T("ดี กข. มา"), 1, 0},
      {"a lone ณ between spaces", T("กิน ณ ดี"), 0, 1},
      {"ณ at the line start", T("ณ ดี"), 1, 0},
      {"ณ after a letter", T("กินณ ดี"), 1, 0},
      {"Latin words with no English checker", "abc " + T("กิน") + " xyzzy", 0, 0},
      {"two wrong words", T("ขาว ดี ขาว"), 2, 0},
      {"a long run of unknown text is skipped whole", Repeat(T("ขาว"), 50) + T(" ดี"), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpellRig rig({c.line});
    // One Space answers each expected dialog, and the last Enter is meant for the end-of-document
    // box.
    ASSERT_EQ(rig.Run(CheckSpellingCommand, Keys("Space", c.dialogs) + "key Enter\n"), "");
    EXPECT_EQ(rig.Dialogs(), c.dialogs);
    EXPECT_EQ(rig.Tones(523, 100), c.beeps);
    // Enter at a word dialog would end the pass as well, so the tone of the end box shows which of
    // the two took it.
    EXPECT_EQ(rig.Tones(880, 150), 1) << "the pass reached the end";
  }
}

TEST(SpellCheckPass, TheEnglishCheckerDecidesAboutLatinWords) {
  const std::string english = DefaultEnglishDictionary();
  if (english.empty()) GTEST_SKIP() << "no Hunspell en_US dictionary installed";
  struct Case {
    std::string line;
    int dialogs;
  };
  for (const Case& c : {Case{"hello " + T("กิน"), 0}, Case{"helo " + T("กิน"), 1},
                        Case{"the quick brwn fox", 1}}) {
    SCOPED_TRACE(c.line);
    RigOptions o;
    // Without this path the rig has no English checker, and "helo" would be accepted like any
    // other Latin word.
    o.englishDictionary = english;
    SpellRig rig({c.line}, o);
    ASSERT_EQ(rig.Run(CheckSpellingCommand, Keys("Space", c.dialogs) + "key Enter\n"), "");
    EXPECT_EQ(rig.Dialogs(), c.dialogs);
  }
}

TEST(SpellCheckPass, DialogAnswers) {
  struct Case {
    const char* name;
    std::string keys;
    bool fullList;
    int dialogs;
    int beeps;          // 523 Hz: the store-word dialog's and the accepted repeat's
    std::string file;   // PERSDICT afterwards
    bool listHasWord;
  };
  const std::string word = T("ขาว");
  // The line holds the same unknown word twice, so the second one shows what the first answer did.
  // After Esc it is accepted from the list with one beep. After F4 and Enter there are two beeps,
  // one from the store-word dialog and one from the repeat. With a full list F4 can only write the
  // file, so the repeat brings a second dialog.
  const Case cases[] = {
      {"Space skips", Keys("Space", 2) + "key Enter\n", false, 2, 0, " ", false},
      {"Esc accepts for the run", "key Esc\nkey Enter\n", false, 1, 1, " ", true},
      {"Esc with a full list adds nothing", Keys("Esc", 2) + "key Enter\n", true, 2, 0, " ", false},
      {"F4 stores the word", "key F4\nkey Enter\nkey Enter\n", false, 1, 2, " " + word + "\r\n", true},
      {"F4 with a full list still writes", "key F4\nkey Enter\nkey Space\nkey Enter\n", true, 2, 1,
       " " + word + "\r\n", false},
      {"F4 then Esc shows the word again", "key F4\nkey Esc\n" + Keys("Space", 2) + "key Enter\n", false, 3, 1,
       " ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpellRig rig({word + T(" ดี ") + word});
    auto& list = rig.p->personal.personalWordList;
    // The filler must differ from the words in the line, or the list would accept them. It goes in
    // after the rig has opened PERSDICT, which reads words into this same list.
    if (c.fullList) list.assign(kMaxPersonalWords, "x");
    ASSERT_EQ(rig.Run(CheckSpellingCommand, c.keys), "");
    EXPECT_EQ(rig.Dialogs(), c.dialogs);
    EXPECT_EQ(rig.Tones(523, 100), c.beeps);
    EXPECT_EQ(std::find(list.begin(), list.end(), word) != list.end(), c.listHasWord);
    EXPECT_LE(list.size(), size_t(kMaxPersonalWords));
    EXPECT_EQ(rig.PersdictAfterClose(), c.file);
  }
}

TEST(SpellCheckPass, EnterLeavesTheCursorOnTheWordAndF5GoesOnFromThere) {
  SpellRig rig({T("ดีขาว มาขาว")});
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Enter\n"), "");
  EXPECT_EQ(rig.p->editor.cursorByte, 3);
  // The user corrects nothing and checks again: the same word comes first.
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Space\nkey Enter\n"), "");
  EXPECT_EQ(rig.p->editor.cursorByte, 9);
  // One dialog from the first run and two from the second: byte 3 again, skipped with Space, then
  // byte 9.
  EXPECT_EQ(rig.Dialogs(), 3);
}

TEST(SpellCheckPass, TheEndOfTheDocumentIsAnnouncedAndTheCursorGoesThere) {
  SpellRig rig({T("กิน"), T("ดี"), T("มา")});
  // The picture is taken while the box stands. Space must not close it, or the Enter line would be
  // left over and Run would report that.
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "snap end\nkey Space\nkey Enter\n"), "");
  EXPECT_EQ(rig.Tones(880, 150), 1);
  EXPECT_EQ(rig.Tones(784, 75), 1);
  const EditorState& e = rig.p->editor;
  EXPECT_EQ(rig.LineOf(e.currentLine), 3);
  // มา fills two cells, so the cursor stands in column 3, just after the last one.
  EXPECT_EQ(e.cursorColumn, 3);
  EXPECT_EQ(e.cursorRow, 3);
  const Screen end = rig.Snap("end"), after = Screen::OfCard(rig.machine->vga());
  ASSERT_FALSE(end.empty());
  ASSERT_FALSE(after.empty());
  int boxEnd = 0, boxAfter = 0;
  for (int y = 140; y < 200; ++y)
    for (int x = 200; x < 410; ++x) boxEnd += end.At(x, y) == 9, boxAfter += after.At(x, y) == 9;
  // More than half of the 60 by 210 pixels looked at must have the box colour; text and frame take
  // up the rest.
  EXPECT_GT(boxEnd, 60 * 210 / 2) << "the box in colour 9";
  EXPECT_EQ(boxAfter, 0) << "the box is taken away after Enter";
}

TEST(SpellCheckPass, EscBetweenTwoStepsStopsThePass) {
  // More clean lines than the script host waits for before it types a key.
  SpellRig rig(std::vector<std::string>(1500, T("กิน")));
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Esc\n"), "");
  const EditorState& e = rig.p->editor;
  EXPECT_EQ(rig.Tones(880, 150), 0) << "no end-of-document box";
  EXPECT_GT(e.lineNumber, 1);
  // The line reached depends on when the host types Esc, so only the bounds are fixed: past the
  // first line and short of the last.
  EXPECT_LT(e.lineNumber, 1500);
  EXPECT_EQ(rig.LineOf(e.currentLine), e.lineNumber);
  EXPECT_EQ(rig.p->display.settings.invertPlanes, 0);
  ExpectCursorInWindow(rig);
}

// The box covers most of its 58 lines in its fill colour 3.
int DialogPixels(const Screen& s, int top) {
  // Each comparison adds 0 or 1. The columns 16 to 623 make the box 608 pixels wide.
  int n = 0;
  for (int y = top; y < top + 58; ++y)
    for (int x = 16; x < 624; ++x) n += s.At(x, y) == 3;
  return n;
}

TEST(SpellCheckPass, TheDialogStandsBelowTheWordUpToRow16AndAboveItFrom17) {
  struct Case {
    int row;
    // otherTop is a place where the box must not stand. It lies at least 58 lines from boxTop, so
    // the two counts share no pixels.
    int boxTop, otherTop;
  };
  for (const Case& c : {Case{16, 373, 273}, Case{17, 273, 393}}) {
    SCOPED_TRACE(c.row);
    std::vector<std::string> lines(size_t(c.row - 1), T("กิน"));
    lines.push_back(T("ขาว"));
    SpellRig rig(lines);
    ASSERT_EQ(rig.Run(CheckSpellingCommand, "snap box\nkey Enter\n"), "");
    ASSERT_EQ(rig.p->editor.cursorRow, c.row);
    const Screen box = rig.Snap("box"), gone = Screen::OfCard(rig.machine->vga());
    ASSERT_FALSE(gone.empty());
    EXPECT_GT(DialogPixels(box, c.boxTop), 608 * 58 / 2);
    EXPECT_EQ(DialogPixels(box, c.otherTop), 0);
    EXPECT_EQ(DialogPixels(gone, c.boxTop), 0) << "the box goes with the answer";
  }
}

TEST(StoreWord, F4InTheEditorStoresTheChosenCells) {
  struct Case {
    const char* name;
    std::string line;
    int16_t column;
    std::string keys;
    std::string file;
    int wantByte, wantColumn;
    int lowBeeps;  // 440 Hz: an arrow that cannot move
  };
  // The choice starts at one cell and Right adds one. In กิ่งไม้ three cells are กิ่, ง and ไ, 5
  // bytes, so the cursor ends at byte 6, column 4. Past the end of ดี each column counts as one
  // byte: column 2 is byte 3, so column 10 is byte 11.
  const Case cases[] = {
      {"three cells", T("กิ่งไม้"), 1, "key Right\nkey Right\nkey Enter\n", " " + T("กิ่งไ") + "\r\n", 6, 4, 0},
      {"Esc stores nothing", T("กิ่งไม้"), 1, "key Right\nkey Esc\n", " ", 1, 1, 0},
      {"Left at one cell only beeps", T("กิ่งไม้"), 1, "key Left\nkey Enter\n", " " + T("กิ่") + "\r\n", 4, 2, 1},
      {"from the middle of the line", T("ดีกิ่งไม้"), 4, "key Right\nkey Enter\n", " " + T("ไม้") + "\r\n", 10, 6, 0},
      {"the extent stops at the line end", T("ดี"), 1, Keys("Right", 4) + "key Enter\n", " " + T("ดี") + "\r\n", 3,
       2, 0},
      {"past the line end there is no word", T("ดี"), 10, "key Enter\n", " ", 11, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpellRig rig({c.line});
    rig.PutCursor(1, c.column);
    ASSERT_EQ(rig.Run(StorePersonalWordCommand, c.keys), "");
    EXPECT_EQ(rig.p->editor.cursorByte, c.wantByte);
    EXPECT_EQ(rig.p->editor.cursorColumn, c.wantColumn);
    // Here the 440 Hz tone comes from a refused arrow key, not from a misspelled-word dialog.
    EXPECT_EQ(rig.Tones(440, 75), c.lowBeeps);
    EXPECT_EQ(rig.Tones(523, 100), 1);
    const std::string file = rig.PersdictAfterClose();
    EXPECT_EQ(file, c.file);
    const auto& list = rig.p->personal.personalWordList;
    // A file of one byte holds just the space written at start-up, so nothing was stored.
    EXPECT_EQ(list.size(), c.file.size() > 1 ? 1u : 0u);
    if (!list.empty()) {
      EXPECT_EQ(" " + list[0] + "\r\n", file);
    }
  }
}

// The two ways to store a word with F4: the command and the keys after it.
struct StorePath {
  const char* name;
  void (*command)(Program&);
  const char* keys;
};

// A PERSDICT written by hand may end right after its last word. A word
// stored with F4 (in the editor or in the misspelled-word dialog) must still
// start a line of its own, and both words come back at the next start.
TEST(StoreWord, AStoredWordNeverJoinsTheLastWordOfTheFile) {
  const std::string word = T("ขาว");
  struct Case {
    const char* name;
    std::string before, after;
    std::vector<std::string> words;  // read at the next start
  };
  const Case files[] = {
      {"ends in a word", "hello", "hello\r\n" + word + "\r\n", {"hello", word}},
      {"ends in a word and 0x1A", "hello\x1a", "hello\r\n" + word + "\r\n", {"hello", word}},
      {"ends in a line end", "hello\r\n", "hello\r\n" + word + "\r\n", {"hello", word}},
      {"ends in a tab", "hello\t", "hello\t" + word + "\r\n", {"hello", word}},
      {"one space, as made at start-up", " ", " " + word + "\r\n", {word}},
  };
  const StorePath paths[] = {
      {"F4 in the editor", StorePersonalWordCommand, "key Right\nkey Right\nkey Enter\n"},
      {"F4 in the misspelled-word dialog", CheckSpellingCommand, "key F4\nkey Enter\nkey Enter\n"},
  };
  for (const StorePath& path : paths)
    for (const Case& c : files) {
      SCOPED_TRACE(std::string(path.name) + ", file " + c.name);
      RigOptions o;
      o.persdict = c.before;
      SpellRig rig({word}, o);
      ASSERT_EQ(rig.Run(path.command, path.keys), "");
      EXPECT_EQ(rig.PersdictAfterClose(), c.after);
      rig.p->personal.personalWordList.clear();
      ASSERT_EQ(OpenPersonalDictionary(rig.p->pc, rig.p->personal), 1);
      EXPECT_EQ(rig.p->personal.personalWordList, c.words);
    }
}

// A word F4 cannot write (here a full disk: the host's limit on file sizes
// is reached) is still in use for the run, but the user is told with the
// cannot-write box, which waits for Esc: the word would be gone at the next
// start. The file is as it was.
TEST(StoreWord, AWordThatCannotBeWrittenShowsTheCannotWriteBox) {
  const std::string word = T("ขาว");
  const StorePath paths[] = {
      {"F4 in the editor", StorePersonalWordCommand, "key Right\nkey Right\nkey Enter\nsnap box\nkey Esc\n"},
      {"F4 in the misspelled-word dialog", CheckSpellingCommand,
       "key F4\nkey Enter\nsnap box\nkey Esc\nkey Enter\n"},
  };
  for (const StorePath& path : paths) {
    SCOPED_TRACE(path.name);
    RigOptions o;
    // Larger than the snapshot, which must still be written: one long word.
    o.persdict = " " + std::string(300000, 'x') + "\r\n";
    SpellRig rig({word}, o);
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = o.persdict.size();  // PERSDICT's own size: nothing more goes in
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const std::string run = rig.Run(path.command, path.keys);
    setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_EQ(run, "");
    const Screen box = rig.Snap("box");
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box.At(170, 185), 4) << "the error box";
    EXPECT_EQ(rig.PersdictAfterClose(), o.persdict);
    EXPECT_EQ(rig.p->personal.personalWordList.back(), word) << "in use for the run";
  }
}

TEST(StoreWord, TheRightArrowStopsAtTheWindowEdge) {
  SpellRig rig({T("ดี")});
  rig.PutCursor(1, 70);
  // From window cell 70 the extent grows to 7 cells (c + k < 76); the seventh
  // step only beeps.
  ASSERT_EQ(rig.Run([](Program& p) { EXPECT_EQ(ChooseWordExtent(p.console, 1), 7); }, Keys("Right", 7) + "key Enter\n"),
            "");
  // The choice starts at 1, so six of the seven presses bring it to 7 and the last one is refused.
  EXPECT_EQ(rig.Tones(440, 75), 1);
}

TEST(PersonalWords, AWordCoversTheStretchOnlyWhereTheLineMatchesIt) {
  struct Case {
    const char* name;
    std::string word, line;
    uint16_t position;
    int length;
    int covered;
  };
  // Each place where the stretch occurs in the word fixes where the word would start in the line.
  // เทพ is at byte 5 of กรุงเทพ, so a stretch at byte 5 puts the word at byte 1, where it matches.
  // For ดีมาดี and a stretch at byte 5, the first ดี would run the word past the line; the second
  // starts it at byte 1.
  const Case cases[] = {
      {"the same word", T("เทพ"), T("ดีเทพ"), 3, 3, 1},
      {"inside a longer word that the line holds", T("กรุงเทพ"), T("กรุงเทพ"), 5, 3, 1},
      {"inside a longer word elsewhere", T("กรุงเทพ"), T("ดีเทพ"), 3, 3, 0},
      {"the word would start before the line", T("กรุงเทพ"), T("เทพ"), 1, 3, 0},
      {"the word would run past the line", T("เทพมา"), T("ดีเทพ"), 3, 3, 0},
      {"a shorter word", T("เท"), T("เทพ"), 1, 3, 0},
      {"a stretch ending in a space", T("เทพ"), T("เทพ ดี"), 1, 4, 1},
      {"the second occurrence lines up", T("ดีมาดี"), T("ดีมาดี"), 5, 2, 1},
      {"no occurrence lines up", T("ดีมาดี"), T("มาดี"), 3, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpellRig rig({c.line});
    // The first word matches none of the lines, so the search has to go on to the second.
    rig.p->personal.personalWordList = {T("ปลา"), c.word};
    EXPECT_EQ(IsPersonalWord(rig.p->personal, *rig.p->editor.currentLine, c.position, c.length), c.covered);
  }
}

TEST(PersonalWords, AWordTheHeapCannotTakeIsRefusedWithTheErrorBox) {
  SpellRig rig({T("ดี")});
  // The limit is set once the document is built, as its lines come from the same heap; from here
  // on not one more byte can be had.
  rig.machine->heap().SetLimit(rig.machine->heap().used());
  const uint8_t word[] = {0xB4, 0xD5};
  // The Esc is for the error box. If no box waited for a key, the line would be left over and Run
  // would return a message.
  ASSERT_EQ(rig.Run([&](Program& p) { EXPECT_EQ(AddPersonalWord(p.console, p.personal, word, 2, 0), 0); }, "key Esc\n"), "");
  EXPECT_TRUE(rig.p->personal.personalWordList.empty());
}

}  // namespace
}  // namespace speller::test
