// Backspace, Delete, breaking lines, and deleting and restoring lines.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "text/editing.h"

namespace speller::test {
namespace {

using Lines = std::vector<Bytes>;

// The two bytes share one cell, so its right side is column 2. Taking the tone leaves the
// consonant filling the cell and the column at 2; only the second Backspace moves it to 1.
TEST(Backspace, RemovesTheLastMarkThenTheCell) {
  Document d({"\xA1\xE8"});  // ก่
  d.PutCursor(1, 2);
  BackspaceCommand(d.p);
  EXPECT_EQ(d.Current(), "\xA1");
  EXPECT_EQ(d.p.editor.cursorColumn, 2);
  BackspaceCommand(d.p);
  EXPECT_EQ(d.Current(), "");
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
  EXPECT_EQ(d.p.editor.modified, 1);
  d.ExpectSound();
}

// Fifteen bytes and the terminator fill a 16-byte block exactly, so no spare zero follows the
// text. The 14 bytes left end at column 15, which makes column 20 past the text.
TEST(Backspace, AtTheEndOfAFullBlockAndPastTheText) {
  Document d({Bytes(15, 'a')});
  d.PutCursor(1, 16);
  BackspaceCommand(d.p);
  EXPECT_EQ(d.Current(), Bytes(14, 'a'));
  EXPECT_EQ(d.p.editor.cursorColumn, 15);
  d.PutCursor(1, 20);
  BackspaceCommand(d.p);  // past the end only the cursor moves
  EXPECT_EQ(d.Current(), Bytes(14, 'a'));
  EXPECT_EQ(d.p.editor.cursorColumn, 19);
  d.ExpectSound();
}

TEST(Backspace, AtColumn1JoinsWithThePreviousLine) {
  Document d({"1", "2", "3", "\xA1\xE8x", "yz"});
  d.PutCursor(5, 1, 5);
  d.Line(5)->flags = kSoftEnd;
  BackspaceCommand(d.p);
  EXPECT_EQ(d.Lines(), (Lines{"1", "2", "3", "\xA1\xE8xyz"}));
  EXPECT_EQ(d.p.editor.lineNumber, 4);
  EXPECT_EQ(d.p.editor.cursorRow, 4);
  EXPECT_EQ(d.p.editor.cursorColumn, 3);  // the former end of line 4
  EXPECT_EQ(d.Line(4)->flags, kSoftEnd);
  d.ExpectSound();
  // From the top row the window scrolls back by one line.
  Document t({"ab", "cd"});
  t.PutCursor(2, 1, 1);
  BackspaceCommand(t.p);
  EXPECT_EQ(t.Lines(), Lines{"abcd"});
  EXPECT_EQ(t.p.editor.topLine, t.Line(1));
  t.ExpectSound();
}

TEST(Backspace, AtColumn1OfLine1ChangesNothingButMarksModified) {
  Document d({"ab"});
  BackspaceCommand(d.p);
  EXPECT_EQ(d.Lines(), Lines{"ab"});
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
  EXPECT_EQ(d.p.editor.modified, 1);
}

TEST(Backspace, RefusedJoinPutsTheCursorBackWhereItWas) {
  for (int16_t row : {1, 2, 3}) {
    Document d({"x", Bytes(32000, 'a'), Bytes(750, 'b')});
    d.PutCursor(3, 1, row);
    LineRecord* top = d.p.editor.topLine;
    d.feeder.escapes = 1;
    BackspaceCommand(d.p);
    EXPECT_EQ(d.feeder.escapes, 0);
    EXPECT_EQ(d.Lines().size(), 3u);
    EXPECT_EQ(d.p.editor.currentLine, d.Line(3)) << "row " << row;
    EXPECT_EQ(d.p.editor.cursorRow, row);
    EXPECT_EQ(d.p.editor.topLine, top) << "the window moved without a redraw, row " << row;
    EXPECT_EQ(d.p.editor.cursorColumn, 1);
    EXPECT_EQ(d.p.editor.modified, 0);
    d.ExpectSound();
  }
}

// Delete takes a consonant together with its marks, where Backspace takes one mark at a time. It
// joins only at the column just after the text: column 3 for "ab", but not column 5. The modified
// flag is set even in the cases that change no text.
TEST(DeleteChar, RemovesAWholeCellJoinsAtTheEndAndNothingPastIt) {
  struct Case {
    const char* what;
    Lines before;
    int16_t column;
    Lines after;
  } cases[] = {
      {"cell with two marks", {"\xA1\xD4\xE8\xA2"}, 1, {"\xA2"}},
      {"plain cell", {"abc"}, 2, {"ac"}},
      {"last cell", {"\xA2\xA1\xE8"}, 2, {"\xA2"}},
      {"end of the text joins", {"ab", "\xA1\xE8"}, 3, {"ab\xA1\xE8"}},
      {"past the end", {"ab", "cd"}, 5, {"ab", "cd"}},
      {"end of the last line", {"ab"}, 3, {"ab"}},
  };
  for (const Case& c : cases) {
    Document d(c.before);
    d.PutCursor(1, c.column);
    DeleteCharCommand(d.p);
    EXPECT_EQ(d.Lines(), c.after) << c.what;
    EXPECT_EQ(d.p.editor.cursorColumn, c.column) << c.what;
    EXPECT_EQ(d.p.editor.modified, 1) << c.what;
    d.ExpectSound();
  }
}

// The first half ends the way the key asks, hard or soft, while the second half keeps the end the
// whole line had.
TEST(BreakLine, SplitsWithTheEndsOfTheKey) {
  struct Case {
    BreakKind kind;
    uint8_t flags;  // of the line before
    uint8_t first, second;
  } cases[] = {
      {BreakKind::Hard, 0, 0, 0},
      {BreakKind::Hard, kSoftEnd, 0, kSoftEnd},
      {BreakKind::Soft, 0, kSoftEnd, 0},
      {BreakKind::Soft, kSoftEnd, kSoftEnd, kSoftEnd},
  };
  for (const Case& c : cases) {
    // The literal is cut before "cd" because c and d are hex digits and would be read as part of
    // the escape. Column 3 is the consonant's cell, so its tone moves with it.
    Document d({"ab\xA1\xE8" "cd", "z"});
    d.Line(1)->flags = c.flags;
    d.PutCursor(1, 3);
    BreakLineCommand(d.p, c.kind);
    EXPECT_EQ(d.Lines(), (Lines{"ab", "\xA1\xE8" "cd", "z"}));
    EXPECT_EQ(d.Line(1)->flags, c.first);
    EXPECT_EQ(d.Line(2)->flags, c.second);
    EXPECT_EQ(d.p.editor.cursorColumn, 1);
    EXPECT_EQ(d.p.editor.cursorRow, 2);
    EXPECT_EQ(d.p.editor.modified, 1);
    d.ExpectSound();
  }
}

TEST(BreakLine, AtTheLastRowScrollsAndResetsTheLeftColumn) {
  Lines text(25, "x");
  text[20] = Bytes(100, 'y');
  Document d(text);
  d.PutCursor(21, 90, 21);
  ASSERT_EQ(d.p.editor.leftColumn, 16);
  BreakLineCommand(d.p, BreakKind::Hard);
  EXPECT_EQ(d.p.editor.cursorRow, 21);
  EXPECT_EQ(d.p.editor.topLine, d.Line(2));
  EXPECT_EQ(d.p.editor.leftColumn, 1);
  EXPECT_EQ(d.Text(d.Line(22)), Bytes(11, 'y'));
  d.ExpectSound();
}

TEST(BreakLine, PastTheEndAddsAnEmptyLine) {
  Document d({"ab"});
  d.PutCursor(1, 40);
  BreakLineCommand(d.p, BreakKind::Hard);
  EXPECT_EQ(d.Lines(), (Lines{"ab", ""}));
  d.ExpectSound();
}

TEST(BreakLine, OverwriteModeAddsALineOnlyOnTheLastLine) {
  Document d({"abcd", "ef"});
  d.p.editor.insertMode = 0;
  d.Line(1)->flags = kSoftEnd;
  d.PutCursor(1, 3);
  BreakLineCommand(d.p, BreakKind::Hard);
  EXPECT_EQ(d.Lines(), (Lines{"abcd", "ef"}));
  EXPECT_EQ(d.p.editor.currentLine, d.Line(2));
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
  // The two line ends changed: the first is hard now, the second soft.
  EXPECT_EQ(d.Line(1)->flags, 0);
  EXPECT_EQ(d.Line(2)->flags, kSoftEnd);
  EXPECT_EQ(d.p.editor.modified, 1) << "a changed line end must be saved";
  BreakLineCommand(d.p, BreakKind::Soft);  // on the last line a line is added
  EXPECT_EQ(d.Lines(), (Lines{"abcd", "ef", ""}));
  EXPECT_EQ(d.Line(2)->flags, kSoftEnd);
  d.ExpectSound();
  // Nothing changes at all: not modified.
  Document u({"ab", "cd"});
  // Both lines already end hard, so the break writes the same flags and only the cursor moves.
  u.p.editor.insertMode = 0;
  BreakLineCommand(u.p, BreakKind::Hard);
  EXPECT_EQ(u.p.editor.modified, 0);
  EXPECT_EQ(u.p.editor.lineNumber, 2);
}

TEST(BreakLine, NoMemoryChangesNothing) {
  Document d({"abcd"});
  d.PutCursor(1, 3);
  // A limit equal to the bytes in use makes any further allocation fail, so the line must not be
  // cut before the new record is in hand.
  d.machine.heap().SetLimit(d.machine.heap().used());
  d.feeder.escapes = 1;
  BreakLineCommand(d.p, BreakKind::Hard);
  EXPECT_EQ(d.feeder.escapes, 0);
  EXPECT_EQ(d.Lines(), Lines{"abcd"});
  EXPECT_EQ(d.p.editor.cursorColumn, 3);
  EXPECT_EQ(d.p.editor.modified, 0);
}

// A document keeps at least one line, so deleting the only one leaves a space in its place.
// Restore inserts the copy above that line rather than over it, and length 0 marks the copy as
// spent.
TEST(DeleteLine, OnTheOnlyLineLeavesASpaceAndRestoreBringsItBack) {
  Document d({"abc"});
  d.Line(1)->flags = kSoftEnd;
  d.PutCursor(1, 3);
  DeleteLineCommand(d.p);
  EXPECT_EQ(d.Lines(), Lines{" "});
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
  EXPECT_EQ(d.p.editor.modified, 1);
  RestoreLineCommand(d.p);
  EXPECT_EQ(d.Lines(), (Lines{"abc", " "}));
  EXPECT_EQ(d.p.editor.currentLine, d.Line(1));
  EXPECT_EQ(d.Line(1)->flags, kSoftEnd);
  EXPECT_EQ(d.p.savedLine.length, 0);
  RestoreLineCommand(d.p);  // the copy is used up
  EXPECT_EQ(d.Lines().size(), 2u);
  d.ExpectSound();
}

TEST(DeleteLine, TwiceThenRestoreBringsBackOnlyTheSecond) {
  Document d({"a", "b", "c", "d"});
  d.PutCursor(2, 1, 2);
  DeleteLineCommand(d.p);
  DeleteLineCommand(d.p);
  EXPECT_EQ(d.Lines(), (Lines{"a", "d"}));
  EXPECT_EQ(d.p.editor.currentLine, d.Line(2));
  EXPECT_EQ(d.p.editor.lineNumber, 2);
  RestoreLineCommand(d.p);
  EXPECT_EQ(d.Lines(), (Lines{"a", "c", "d"}));
  EXPECT_EQ(d.p.editor.currentLine, d.Line(2));
  EXPECT_EQ(d.p.editor.cursorRow, 2);
  EXPECT_EQ(d.p.editor.lineNumber, 2);
  d.ExpectSound();
}

// A restored line goes in above the current one and becomes current. With the cursor on row 1
// topLine must move to it too, or cursorRow would no longer match the distance from topLine.
TEST(RestoreLine, OnTheTopRowGoesAboveAndTheListStaysWhole) {
  Document d({"a", "b", "c"});
  d.PutCursor(3, 1, 2);
  DeleteLineCommand(d.p);  // "c", the last line, becomes " "
  d.PutCursor(2, 1, 1);
  RestoreLineCommand(d.p);
  EXPECT_EQ(d.Lines(), (Lines{"a", "c", "b", " "}));
  EXPECT_EQ(d.p.editor.topLine, d.Line(2));
  EXPECT_EQ(d.p.editor.currentLine, d.Line(2));
  EXPECT_EQ(d.p.editor.cursorRow, 1);
  EXPECT_EQ(d.p.editor.lineNumber, 2);
  d.ExpectSound();
  // Above the first line of the document.
  Document f({"a", "b"});
  DeleteLineCommand(f.p);
  RestoreLineCommand(f.p);
  EXPECT_EQ(f.Lines(), (Lines{"a", "b"}));
  EXPECT_EQ(f.First(), f.p.editor.topLine);
  f.ExpectSound();
}

// 32751 bytes and the terminator fill the largest block exactly. Sizing a copy from the block
// instead of the text would ask for 16 bytes more, which NewLineRecord refuses at this length.
TEST(RestoreLine, KeepsTheBlockSizeRoundAfterRound) {
  Document d({Bytes(32751, 'a'), "b"});
  ASSERT_EQ(d.Line(1)->capacity, 32752);
  for (int round = 0; round < 3; ++round) {
    DeleteLineCommand(d.p);
    RestoreLineCommand(d.p);
    ASSERT_EQ(d.Line(1)->capacity, 32752) << "round " << round;
  }
  EXPECT_EQ(d.Lines(), (Lines{Bytes(32751, 'a'), "b"}));
  d.ExpectSound();
}

TEST(RestoreLine, KeepsTheCursorInsideTheWindow) {
  Document d({Bytes(200, 'a'), Bytes(200, 'b'), "c"});
  d.PutCursor(2, 150, 2);
  ASSERT_EQ(d.p.editor.leftColumn, 76);
  DeleteLineCommand(d.p);
  RestoreLineCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorColumn, 150);
  EXPECT_EQ(d.p.editor.leftColumn, 76);
  d.ExpectSound();
}

// Load frees the records of the old list, so the saved line must hold its own bytes and not point
// into one of them.
TEST(DeleteLine, SavedLineOutlivesTheDocument) {
  Document d({"keep", "x"});
  DeleteLineCommand(d.p);
  d.Load({"other"});
  RestoreLineCommand(d.p);
  EXPECT_EQ(d.Lines(), (Lines{"keep", "other"}));
}

// The line may leave the list only once its copy exists; otherwise a full heap would lose the text
// for good.
TEST(DeleteLine, NoMemoryForTheCopyKeepsTheLine) {
  Document d({"a", "b"});
  d.machine.heap().SetLimit(d.machine.heap().used());
  d.feeder.escapes = 1;
  DeleteLineCommand(d.p);
  EXPECT_EQ(d.feeder.escapes, 0);
  EXPECT_EQ(d.Lines(), (Lines{"a", "b"}));
  EXPECT_EQ(d.p.savedLine.length, 0);
}

}  // namespace
}  // namespace speller::test
