// Cursor movement and scrolling, with the redraw bookkeeping of plain moves.
#include "text/cursor_movement.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "document_fixture.h"
#include "shell/idle_work.h"
#include "text/editing.h"
#include "text/saved_line.h"

namespace speller::test {
namespace {

using Lines = std::vector<Bytes>;

// กิน ข้าว
const Bytes kKinKhao = "\xA1\xD4\xB9\x20\xA2\xE9\xD2\xC7";

Lines Numbered(int n) {
  Lines v;
  for (int i = 1; i <= n; ++i) v.push_back("line " + std::to_string(i));
  return v;
}

TEST(CursorLeft, StopsAtColumn1AndScrollsBack) {
  Document d({"abc"});
  CursorLeftCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
  d.PutCursor(1, 100);
  ASSERT_EQ(d.p.editor.leftColumn, 26);
  for (int i = 0; i < 74; ++i) CursorLeftCommand(d.p);
  EXPECT_EQ(d.p.editor.leftColumn, 26);
  CursorLeftCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorColumn, 25);
  EXPECT_EQ(d.p.editor.leftColumn, 25);
  d.ExpectSound();
}

TEST(CursorRight, GoesIntoVirtualColumnsAndScrollsAt75Cells) {
  Document d({"abc"});
  for (int i = 0; i < 74; ++i) CursorRightCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorColumn, 75);
  EXPECT_EQ(d.p.editor.leftColumn, 1);
  CursorRightCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorColumn, 76);
  EXPECT_EQ(d.p.editor.leftColumn, 2);
  d.ExpectSound();
  Document h({"abc"}, Build::Hercules);
  for (int i = 0; i < 77; ++i) CursorRightCommand(h.p);
  EXPECT_EQ(h.p.editor.leftColumn, 2);  // 77 cells in the Hercules window
}

TEST(CursorRight, StopsAtTheLastColumnInsteadOfOverflowing) {
  Document d({"abc"});
  d.PutCursor(1, kMaxCursorColumn);
  CursorRightCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorColumn, kMaxCursorColumn);
  d.ExpectSound();
}

TEST(CursorDown, KeepsTheColumnAndScrollsFromTheLastRow) {
  Lines text = Numbered(30);
  text[0] = Bytes(60, 'x');
  Document d(text);
  d.PutCursor(1, 30);
  CursorDownCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorColumn, 30);  // a virtual column on "line 2"
  EXPECT_EQ(d.p.editor.cursorRow, 2);
  d.PutCursor(21, 1, 21);
  CursorDownCommand(d.p);
  EXPECT_EQ(d.p.editor.cursorRow, 21);
  EXPECT_EQ(d.p.editor.topLine, d.Line(2));
  d.PutCursor(30, 1, 21);
  CursorDownCommand(d.p);  // the last line
  EXPECT_EQ(d.p.editor.lineNumber, 30);
  d.ExpectSound();
}

TEST(CursorUp, StopsOnLine1AndScrollsFromRow1) {
  Document d(Numbered(30));
  CursorUpCommand(d.p);
  EXPECT_EQ(d.p.editor.lineNumber, 1);
  d.PutCursor(10, 5, 1);
  CursorUpCommand(d.p);
  EXPECT_EQ(d.p.editor.topLine, d.Line(9));
  EXPECT_EQ(d.p.editor.cursorRow, 1);
  d.ExpectSound();
}

TEST(PlainMoves, LeaveRedrawPendingClearUnlessARedrawWasCutShort) {
  struct Case {
    const char* what;
    void (*move)(Program&);
    int16_t column, row;  // where the cursor starts, on line 25
    uint8_t after01, after03;  // redrawPending from 1 and from 3
  } cases[] = {
      {"left", CursorLeftCommand, 5, 5, 0, 3},   {"right", CursorRightCommand, 5, 5, 0, 3},
      {"down", CursorDownCommand, 5, 5, 0, 3},   {"up", CursorUpCommand, 5, 5, 0, 3},
      {"right scrolling", CursorRightCommand, 75, 5, 1, 3},
      {"down scrolling", CursorDownCommand, 5, 21, 1, 3},
      {"up scrolling", CursorUpCommand, 5, 1, 1, 3},
      {"line start is not plain", LineStartCommand, 5, 5, 1, 3},
  };
  for (const Case& c : cases) {
    for (uint8_t before : {1, 3}) {
      Document d(Numbered(40));
      d.PutCursor(25, c.column, c.row);
      d.p.console.redrawPending = before;
      c.move(d.p);
      EXPECT_EQ(d.p.console.redrawPending, before == 1 ? c.after01 : c.after03) << c.what;
      d.ExpectSound();
    }
  }
}

TEST(LineEnd, GoesAfterTheLastCellThatIsNotASpace) {
  struct Case {
    Bytes text;
    int16_t from, to;
  } cases[] = {
      {"ab  ", 1, 3}, {"ab  ", 40, 3}, {"", 5, 1}, {"    ", 2, 1},
      {kKinKhao, 1, 7}, {"\xA1\xE8 ", 1, 2},
  };
  for (const Case& c : cases) {
    Document d({c.text});
    d.PutCursor(1, c.from);
    LineEndCommand(d.p);
    EXPECT_EQ(d.p.editor.cursorColumn, c.to) << c.from;
    d.ExpectSound();
  }
  Document d({Bytes(100, 'a')});
  LineEndCommand(d.p);
  EXPECT_EQ(d.p.editor.leftColumn, 27);
  LineStartCommand(d.p);
  EXPECT_EQ(d.p.editor.leftColumn, 1);
}

TEST(DocumentStartAndEnd, GoToTheEnds) {
  Lines text = Numbered(50);
  text[49] = kKinKhao;
  Document d(text);
  d.PutCursor(20, 9, 4);
  DocumentEndCommand(d.p);
  EXPECT_EQ(d.p.editor.lineNumber, 50);
  EXPECT_EQ(d.p.editor.cursorRow, 21);
  EXPECT_EQ(d.p.editor.cursorColumn, 7);
  d.ExpectSound();
  DocumentStartCommand(d.p);
  EXPECT_EQ(d.p.editor.lineNumber, 1);
  EXPECT_EQ(d.p.editor.cursorRow, 1);
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
  EXPECT_EQ(d.p.editor.topLine, d.Line(1));
  d.ExpectSound();
}

TEST(PageDown, MovesByTwentyLinesAndStopsOnTheLast) {
  Document d(Numbered(50));
  d.PutCursor(3, 1, 3);
  PageDownCommand(d.p);
  EXPECT_EQ(d.p.editor.topLine, d.Line(21));
  EXPECT_EQ(d.p.editor.lineNumber, 23);
  PageDownCommand(d.p);
  EXPECT_EQ(d.p.editor.topLine, d.Line(41));
  EXPECT_EQ(d.p.editor.lineNumber, 43);
  PageDownCommand(d.p);  // the window moves past the cursor on the last line
  EXPECT_EQ(d.p.editor.topLine, d.Line(50));
  EXPECT_EQ(d.p.editor.lineNumber, 50);
  EXPECT_EQ(d.p.editor.cursorRow, 1);
  d.ExpectSound();
  Document h(Numbered(50), Build::Hercules);
  PageDownCommand(h.p);
  EXPECT_EQ(h.p.editor.lineNumber, 15);
}

TEST(PageUp, MovesByTwentyLinesOrToLine1WithoutScrolling) {
  Document d(Numbered(50));
  d.PutCursor(30, 1, 5);  // top line 26
  PageUpCommand(d.p);
  EXPECT_EQ(d.p.editor.topLine, d.Line(6));
  EXPECT_EQ(d.p.editor.lineNumber, 10);
  PageUpCommand(d.p);
  EXPECT_EQ(d.p.editor.topLine, d.Line(1));
  EXPECT_EQ(d.p.editor.lineNumber, 5);
  EXPECT_EQ(d.p.editor.cursorRow, 5);
  PageUpCommand(d.p);  // the first line is shown: the cursor goes up to it
  EXPECT_EQ(d.p.editor.lineNumber, 1);
  EXPECT_EQ(d.p.editor.cursorRow, 1);
  EXPECT_EQ(d.p.editor.topLine, d.Line(1));
  d.ExpectSound();
}

TEST(WordLeft, MovesToTheStartOfTheWordOrTheOneBefore) {
  struct Case {
    Lines text;
    int line;
    int16_t from;
    int expectLine;
    int16_t to;
  } cases[] = {
      {{kKinKhao}, 1, 4, 1, 1},          // from ข to ก
      {{kKinKhao}, 1, 6, 1, 4},          // from ว to ข
      {{kKinKhao}, 1, 7, 1, 4},          // from the end
      {{"ab  cd"}, 1, 4, 1, 1},          // from spaces
      {{"ab  cd"}, 1, 20, 1, 5},         // from a virtual column
      {{"ab", "cd"}, 2, 1, 1, 3},        // column 1 goes to the previous line's end
      {{"ab"}, 1, 1, 1, 1},              // column 1 of line 1
      {{Bytes(40, 'x'), ""}, 2, 30, 2, 1},   // past the block of an empty line
      {{"\xE8\xE8"}, 1, 30, 1, 1},        // past the block of a line of marks
      {{"   "}, 1, 30, 1, 1},             // past the block of a line of spaces
  };
  for (const Case& c : cases) {
    Document d(c.text);
    d.PutCursor(c.line, c.from, int16_t(c.line));
    WordLeftCommand(d.p);
    EXPECT_EQ(d.p.editor.lineNumber, c.expectLine) << c.text[0] << " from " << c.from;
    EXPECT_EQ(d.p.editor.cursorColumn, c.to) << c.text[0] << " from " << c.from;
    d.ExpectSound();
    CursorLeftCommand(d.p);  // and never below column 1 afterwards
    EXPECT_GE(d.p.editor.cursorColumn, 1);
  }
}

TEST(WordRight, MovesToTheNextWordOrTheNextLine) {
  struct Case {
    Lines text;
    int line;
    int16_t from;
    int expectLine;
    int16_t to;
  } cases[] = {
      {{kKinKhao}, 1, 4, 1, 7},       // from ข to the end
      {{kKinKhao}, 1, 1, 1, 4},       // from ก to ข
      {{kKinKhao}, 1, 2, 1, 4},       // from น
      {{"ab  cd  "}, 1, 1, 1, 5},
      {{"ab  cd  "}, 1, 5, 1, 9},     // passes trailing spaces
      {{"ab", "cd"}, 1, 3, 2, 1},     // end of a line goes to the next
      {{"ab", "cd"}, 1, 9, 2, 1},     // so does a virtual column
      {{"ab"}, 1, 3, 1, 3},           // end of the last line
  };
  for (const Case& c : cases) {
    Document d(c.text);
    d.PutCursor(c.line, c.from);
    WordRightCommand(d.p);
    EXPECT_EQ(d.p.editor.lineNumber, c.expectLine) << c.text[0] << " from " << c.from;
    EXPECT_EQ(d.p.editor.cursorColumn, c.to) << c.text[0] << " from " << c.from;
    d.ExpectSound();
  }
}

TEST(WordRight, FromAScrolledLineEndBringsTheWindowBack) {
  Document d({Bytes(100, 'a'), "b"});
  d.PutCursor(1, 101);
  ASSERT_EQ(d.p.editor.leftColumn, 27);
  WordRightCommand(d.p);
  EXPECT_EQ(d.p.editor.lineNumber, 2);
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
  EXPECT_EQ(d.p.editor.leftColumn, 1);
  d.ExpectSound();
}

}  // namespace
}  // namespace speller::test

namespace speller::test {
namespace {

// Past 32767 lines the number wraps in its 16 bits, the kept one as the
// counted one: after every step the commands' number, the kept number and
// the count from the first line agree.
TEST(KeptLineNumber, AgreesWithTheCountPastTheSixteenBitWrap) {
  Document d(std::vector<Bytes>(32800, "ab"));
  EditorState& e = d.p.editor;
  FarHeap& heap = d.p.pc.heap();
  SavedLine kept;
  RecountLineNumber(d.p);
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"end", [&] { DocumentEnd(e); }},
      {"page up", [&] { PageUp(e); }},
      {"up", [&] { CursorUp(e); }},
      {"join with the line above", [&] { e.cursorColumn = 1; Backspace(e, heap); }},
      {"break", [&] { BreakLine(e, heap, BreakKind::Hard); }},
      {"delete the line", [&] { DeleteLine(e, heap, kept); }},
      {"put it back above", [&] { RestoreLineAtTop(e, heap, kept); }},
      {"delete again", [&] { DeleteLine(e, heap, kept); }},
      {"put it back below", [&] { RestoreLineBelow(e, heap, kept); }},
      {"page down", [&] { PageDown(e); }},
      {"down", [&] { CursorDown(e); }},
      {"word right onto the next line", [&] { e.cursorColumn = 3; WordRight(e); }},
      {"word left onto the line above", [&] { e.cursorColumn = 1; WordLeft(e); }},
      {"start", [&] { DocumentStart(e); }},
      {"page up at the top", [&] { PageUp(e); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    EXPECT_EQ(e.countedLine, e.currentLine) << name;
    EXPECT_EQ(CurrentLineNumber(e), LineNumberOf(e.currentLine)) << name;
    EXPECT_EQ(e.lineNumber, LineNumberOf(e.currentLine)) << name;
  }
  DocumentEnd(e);
  EXPECT_EQ(CurrentLineNumber(e), int16_t(32800 - 65536));
  if (kept.block) heap.Release(size_t(kept.length) + 1);
}

}  // namespace
}  // namespace speller::test
