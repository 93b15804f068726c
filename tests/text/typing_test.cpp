// Typing: the Thai mark rules, overwrite, padding past the end of the text
// and the limits of a line.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "text/editing.h"

namespace speller::test {
namespace {

void Type(Document& d, const Bytes& keys) {
  for (char c : keys) InsertCharCommand(d.p, uint8_t(c));
}

struct TypingCase {
  const char* what;
  Bytes before;  // the line, cursor after its last cell
  Bytes keys;
  Bytes after;
  int16_t column;  // cursor column afterwards
  bool tone;       // the low refusal tone sounded
};

TEST(InsertChar, MarkRules) {
  const TypingCase cases[] = {
      {"vowel slips under the tone", "", "\xA1\xE8\xD4", "\xA1\xD4\xE8", 2, false},
      {"second above vowel replaces", "", "\xA1\xD4\xD5", "\xA1\xD5", 2, false},
      {"second tone replaces", "", "\xA1\xE8\xE9", "\xA1\xE9", 2, false},
      {"second below vowel replaces", "", "\xA1\xD8\xD9", "\xA1\xD9", 2, false},
      {"tone after above vowel stacks", "", "\xA1\xD4\xE8", "\xA1\xD4\xE8", 2, false},
      {"above vowel over vowel and tone", "", "\xA1\xD4\xE8\xD5", "\xA1\xD5\xE8", 2, false},
      {"below vowel then tone", "", "\xA1\xD8\xE8", "\xA1\xD8\xE8", 2, false},
      {"phinthu follows no rule", "", "\xA1\xDA\xDA", "\xA1\xDA\xDA", 2, false},
      {"MAI HAN-AKAT and MAI THO (the & key)", "", "\xA1\xD1\xE9", "\xA1\xD1\xE9", 2, false},
      {"above vowel after SARA AA", "\xA1\xD2", "\xD4", "\xA1\xD2", 3, true},
      {"below vowel after SARA AA", "\xA1\xD2", "\xD8", "\xA1\xD2", 3, true},
      {"tone after SARA AA", "\xA1\xD2", "\xE8", "\xA1\xD2", 3, true},
      {"sign after SARA AM", "\xA1\xD3", "\xEC", "\xA1\xD3", 3, true},
      {"above vowel after SARA AM", "\xA1\xD3", "\xD1", "\xA1\xD3", 3, true},
      {"tone at column 1", "", "\xE8", "", 1, false},
      {"vowel at column 1", "", "\xD4", "", 1, false},
      {"consonants advance the column", "", "\xA1\xA2", "\xA1\xA2", 3, false},
  };
  for (const TypingCase& c : cases) {
    Document d({c.before});
    d.PutCursor(1, int16_t(CountCells(*d.Line(1))));
    Type(d, c.keys);
    EXPECT_EQ(d.Current(), c.after) << c.what;
    EXPECT_EQ(d.p.editor.cursorColumn, c.column) << c.what;
    const auto& tones = d.machine.speaker().tones();
    EXPECT_EQ(!tones.empty(), c.tone) << c.what;
    if (c.tone && !tones.empty()) {
      EXPECT_EQ(tones.back().hertz, 220u) << c.what;
      EXPECT_GE(tones.back().lengthMs, 75u) << c.what;
    }
    d.ExpectSound();
  }
}

TEST(InsertChar, InsertsInTheMiddleOfALine) {
  Document d({"\xA1\xE8\xA2"});  // ก่ข
  d.PutCursor(1, 2);
  Type(d, "x");
  EXPECT_EQ(d.Current(), "\xA1\xE8x\xA2");
  EXPECT_EQ(d.p.editor.cursorColumn, 3);
  // A tone typed after x attaches to x, not to the ข after it.
  Type(d, "\xE9");
  EXPECT_EQ(d.Current(), "\xA1\xE8x\xE9\xA2");
}

TEST(InsertChar, OverwriteTakesTheOldCellsMarksAlong) {
  Document d({"\xA1\xE8\xA4"});  // ก่ค
  d.p.editor.insertMode = 0;
  Type(d, "\xA2");
  EXPECT_EQ(d.Current(), "\xA2\xA4");  // ข replaces ก่ whole
  EXPECT_EQ(d.p.editor.cursorColumn, 2);
  Type(d, "\xE9");  // a mark in overwrite mode is inserted
  EXPECT_EQ(d.Current(), "\xA2\xE9\xA4");
  Type(d, "ab");  // overwrites ค, then the terminator
  EXPECT_EQ(d.Current(), "\xA2\xE9" "ab");
  d.ExpectSound();
}

TEST(InsertChar, PastTheEndPadsWithSpaces) {
  for (uint8_t insert : {1, 0}) {
    Document d({"abc"});
    d.p.editor.insertMode = insert;
    d.PutCursor(1, 10);
    Type(d, "x");
    EXPECT_EQ(d.Current(), "abc      x") << int(insert);
    EXPECT_EQ(d.p.editor.cursorColumn, 11);
    d.ExpectSound();
  }
  // A mark typed past the end follows no rule and lands on a padding space.
  Document d({"abc"});
  d.PutCursor(1, 5);
  Type(d, "\xE8");
  EXPECT_EQ(d.Current(), "abc \xE8");
  EXPECT_EQ(d.p.editor.cursorColumn, 5);
}

TEST(InsertChar, PaddingCanGrowTheBlockSeveralTimes) {
  Document d({"ab"});
  d.PutCursor(1, 100);
  Type(d, "z");
  EXPECT_EQ(d.Current(), "ab" + Bytes(97, ' ') + "z");
  EXPECT_EQ(d.p.editor.currentLine->capacity, 112);
  EXPECT_EQ(d.p.editor.leftColumn, 101 - 75 + 1);
  d.ExpectSound();
}

TEST(InsertChar, BlockGrowsBy16WhenFull) {
  Document d({Bytes(15, 'a')});
  ASSERT_EQ(d.p.editor.currentLine->capacity, 16);
  d.PutCursor(1, 16);
  Type(d, "b");
  EXPECT_EQ(d.p.editor.currentLine->capacity, 32);
  EXPECT_EQ(d.Current(), Bytes(15, 'a') + "b");
  // Inserting at the front of a full block grows it the same way.
  Document f({Bytes(15, 'a')});
  Type(f, "c");
  EXPECT_EQ(f.p.editor.currentLine->capacity, 32);
  EXPECT_EQ(f.Current(), "c" + Bytes(15, 'a'));
  f.ExpectSound();
}

TEST(InsertChar, LineHoldsAtMost32751Bytes) {
  for (uint8_t insert : {1, 0}) {
    Document d({Bytes(32750, 'a')});
    d.p.editor.insertMode = insert;
    d.PutCursor(1, 32751);
    Type(d, "b");
    EXPECT_EQ(d.Current().size(), 32751u);
    EXPECT_EQ(d.p.editor.currentLine->capacity, 32752);
    Type(d, "c");  // refused at the end
    EXPECT_EQ(d.Current().size(), 32751u);
    EXPECT_EQ(d.p.editor.cursorColumn, 32752);
    if (insert) {
      d.PutCursor(1, 1);
      Type(d, "d");  // refused inside the line too
      EXPECT_EQ(d.Current(), Bytes(32750, 'a') + "b");
    }
    d.ExpectSound();
  }
}

TEST(InsertChar, RefusedAtColumn32767) {
  Document d({"abc"});
  d.PutCursor(1, 32767);
  Type(d, "x");
  EXPECT_EQ(d.Current(), "abc");
  EXPECT_EQ(d.p.editor.cursorColumn, 32767);
  EXPECT_EQ(d.p.editor.currentLine->capacity, 16);
}

TEST(InsertChar, NoMemoryForGrowthLeavesTheLine) {
  Document d({Bytes(15, 'a')});
  d.PutCursor(1, 3);
  d.machine.heap().SetLimit(d.machine.heap().used());
  d.feeder.escapes = 1;
  Type(d, "b");
  EXPECT_EQ(d.feeder.escapes, 0);
  EXPECT_EQ(d.Current(), Bytes(15, 'a'));
  EXPECT_EQ(d.p.editor.cursorColumn, 3);
}

}  // namespace
}  // namespace speller::test
