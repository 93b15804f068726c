// Edges of typing and moving: a vowel typed after a tone mark when the line
// cannot grow, and word moves across lines that shift the window sideways.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "text/cursor_movement.h"
#include "text/editing.h"

namespace speller::test {
namespace {

// An above vowel typed after consonant + tone swaps the two in place before
// the tone is entered again; when the line then cannot take the extra byte
// the refusal must leave the line as it was, tone and all.
TEST(InsertChar, VowelUnderAToneRefusedForRoomKeepsTheTone) {
  struct Case {
    const char* what;
    Bytes line;        // ends in ก่, the cursor after it
    bool noMemory;     // the heap is full (else the line is at its limit)
    int escapes;       // error boxes expected
  } cases[] = {
      {"line at the limit", Bytes(32749, 'a') + "\xA1\xE8", false, 0},
      {"full block, no memory", Bytes(13, 'a') + "\xA1\xE8", true, 1},
  };
  for (const Case& c : cases) {
    for (uint8_t insert : {1, 0}) {
      Document d({c.line});
      d.p.editor.insertMode = insert;
      const int16_t end = int16_t(CountCells(*d.p.editor.currentLine));
      d.PutCursor(1, end);
      const uint16_t capacity = d.p.editor.currentLine->capacity;
      if (c.noMemory) d.machine.heap().SetLimit(d.machine.heap().used());
      d.feeder.escapes = c.escapes;
      InsertCharCommand(d.p, 0xD4);  // SARA I
      EXPECT_EQ(d.feeder.escapes, 0) << c.what;
      // Compared whole, reported by its last bytes: the lines are long.
      const Bytes now = d.Current();
      EXPECT_TRUE(now == c.line) << c.what << " insert " << int(insert) << ": ends "
                                 << testing::PrintToString(now.substr(now.size() >= 3 ? now.size() - 3 : 0));
      EXPECT_EQ(d.p.editor.currentLine->capacity, capacity) << c.what;
      EXPECT_EQ(d.p.editor.cursorColumn, end) << c.what;
      d.ExpectSound();
    }
  }
}

// Numbered lines, line 1 of 100 cells so its end lies right of the window.
std::vector<Bytes> LongFirstLine() {
  return {Bytes(99, 'a') + "b", "x y", "third"};
}

// Ctrl-A from column 1 and Ctrl-F from a line's end step to another line
// through the plain CursorUp or CursorDown, which finds the window unmoved;
// when the new column then moves leftColumn every row shows other cells, so
// the idle redraw is still owed.
TEST(WordMoves, AcrossLinesThatShiftTheWindowLeaveTheRedrawOwed) {
  struct Case {
    const char* what;
    void (*move)(Program&);
    int line;
    int16_t column, row;
    int16_t leftAfter;
  } cases[] = {
      {"Ctrl-A to the end of a long line", WordLeftCommand, 2, 1, 2, 27},
      {"Ctrl-F from the end of a long line", WordRightCommand, 1, 101, 1, 1},
  };
  for (const Case& c : cases) {
    Document d(LongFirstLine());
    d.PutCursor(c.line, c.column, c.row);
    d.p.console.redrawPending = 1;  // as the key loop leaves it before a key
    c.move(d.p);
    EXPECT_EQ(d.p.editor.leftColumn, c.leftAfter) << c.what;
    EXPECT_NE(d.p.console.redrawPending, 0) << c.what;
    d.ExpectSound();
  }
}

// Without a sideways shift the line move stays plain: nothing is owed.
TEST(WordMoves, AcrossLinesInsideTheWindowOweNoRedraw) {
  Document d({"ab cd", "ef"});
  d.PutCursor(2, 1, 2);
  d.p.console.redrawPending = 1;
  WordLeftCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorColumn, 6);
  EXPECT_EQ(d.p.console.redrawPending, 0);
  d.p.console.redrawPending = 1;
  WordRightCommand(d.p);
  EXPECT_EQ(d.p.editor.lineNumber, 2);
  EXPECT_EQ(d.p.console.redrawPending, 0);
  d.ExpectSound();
}

}  // namespace
}  // namespace speller::test
