// The line operations: cell lookup, cell count, growth, new lines, joins and
// the horizontal window position.
#include "text/line_record.h"

#include <gtest/gtest.h>

#include "document_fixture.h"

namespace speller::test {
namespace {

// กิน ข้าว
const Bytes kKinKhao = "\xA1\xD4\xB9\x20\xA2\xE9\xD2\xC7";

// LocateCell takes the column as an argument and leaves its answer in two places: cursorByte in
// the editor state and width in the line. cursorByte counts from 1 and points at the base byte of
// a cell, so column 2 gives byte 3, because bytes 1 and 2 are the consonant and its mark.
TEST(LocateCell, FindsCellsOfAThaiLine) {
  struct Case {
    int16_t column;
    // Past the text the two part ways: cursorByte goes on one byte per column, so column 10 is 9 +
    // 3 = 12, while width stays at 7, the cell count including the terminator.
    uint16_t cursorByte, width;
  } cases[] = {
      {1, 1, 1},   // ก
      {2, 3, 2},   // น: the mark ิ belongs to ก
      {4, 5, 4},   // ข
      {5, 7, 5},   // า: the mark ้ belongs to ข
      {6, 8, 6},   // ว
      {7, 9, 7},   // the terminator
      {10, 12, 7}, // three columns past the end
  };
  Document d({kKinKhao});
  for (const Case& c : cases) {
    LocateCell(d.p.editor, *d.p.editor.currentLine, c.column);
    EXPECT_EQ(d.p.editor.cursorByte, c.cursorByte) << "column " << c.column;
    EXPECT_EQ(d.p.editor.currentLine->width, c.width) << "column " << c.column;
  }
  // Column 0 asks for the end of the line. It also rewrites cursorColumn, which starts at 3 here
  // so that the change to 7 shows.
  d.p.editor.cursorColumn = 3;
  LocateCell(d.p.editor, *d.p.editor.currentLine, 0);
  EXPECT_EQ(d.p.editor.cursorColumn, 7);
  EXPECT_EQ(d.p.editor.cursorByte, 9);
}

// The extra one is the terminator's cell, so the result is also the column just after the text,
// and an empty line gives 1.
TEST(CountCells, CountsSpacingBytesPlusOne) {
  Document d({"", "\xA1\xD4\xB9", kKinKhao, "\xE8\xA1"});
  EXPECT_EQ(CountCells(*d.Line(1)), 1);
  EXPECT_EQ(CountCells(*d.Line(2)), 3);
  EXPECT_EQ(CountCells(*d.Line(3)), 7);
  EXPECT_EQ(CountCells(*d.Line(4)), 2);  // a leading mark adds no cell
}

// The block holds n bytes and a terminator: 15 + 1 fills 16, while 16 needs 17 and so takes 32.
TEST(NewLineRecord, BlockIsTheNextMultipleOf16AboveN) {
  Document d({""});
  struct Case {
    int32_t n;
    uint16_t capacity;
  } cases[] = {{0, 16}, {15, 16}, {16, 32}, {31, 32}, {32751, 32752}};
  for (const Case& c : cases) {
    LineRecord* l = NewLineRecord(d.p.pc.heap(), c.n);
    ASSERT_NE(l, nullptr) << c.n;
    EXPECT_EQ(l->capacity, c.capacity) << c.n;
    EXPECT_EQ(l->flags, 0);
    // Text is read up to the first zero, and ExpectSound wants zeros from there to the end of the
    // block.
    for (int i = 0; i < l->capacity; ++i) ASSERT_EQ(l->text[i], 0);
    FreeLineRecord(d.p.pc.heap(), l);
  }
  // A block past the line limit is never made.
  EXPECT_EQ(NewLineRecord(d.p.pc.heap(), 32752), nullptr);
  EXPECT_EQ(NewLineRecord(d.p.pc.heap(), -1), nullptr);
}

TEST(NewLineRecord, NoMemoryFreesWhatWasTaken) {
  Document d({""});
  const size_t used = d.machine.heap().used();
  // The limit covers the heap's total use, so after the record only 8 bytes are left for a block
  // of 16.
  d.machine.heap().SetLimit(used + kLineRecordCharge + 8);  // the record fits, the block not
  EXPECT_EQ(NewLineRecord(d.p.pc.heap(), 0), nullptr);
  EXPECT_EQ(d.machine.heap().used(), used);
}

// The argument is a byte position counted from 0, not a length: 15 is the last one inside a block
// of 16, and 16 makes it grow to 32.
TEST(EnsureCapacity, GrowsByBlocksOf16UpToTheLineLimit) {
  Document d({"abc"});
  LineRecord& l = *d.p.editor.currentLine;
  EXPECT_EQ(EnsureCapacity(d.p.pc.heap(), l, 15), Storage::Done);
  EXPECT_EQ(l.capacity, 16);
  EXPECT_EQ(EnsureCapacity(d.p.pc.heap(), l, 16), Storage::Done);
  EXPECT_EQ(l.capacity, 32);
  EXPECT_EQ(d.Current(), "abc");
  EXPECT_EQ(EnsureCapacity(d.p.pc.heap(), l, 32751), Storage::Done);
  EXPECT_EQ(l.capacity, 32752);
  EXPECT_EQ(EnsureCapacity(d.p.pc.heap(), l, 32752), Storage::TooLong);
  EXPECT_EQ(EnsureCapacity(d.p.pc.heap(), l, 0), Storage::Done);  // inside the block
  // Growth must also zero the added bytes, which this checks up to the end of the block.
  d.ExpectSound();
}

TEST(EnsureCapacity, RefusesPositionsOutsideTheLimitSilently) {
  Document d({"abc"});
  LineRecord& l = *d.p.editor.currentLine;
  EXPECT_EQ(EnsureCapacity(d.p.pc.heap(), l, 40000), Storage::TooLong);
  EXPECT_EQ(EnsureCapacity(d.p.pc.heap(), l, -5), Storage::TooLong);
  EXPECT_EQ(l.capacity, 16);
}

TEST(EnsureCapacity, NoMemoryKeepsTheLine) {
  Document d({"abc"});
  d.machine.heap().SetLimit(d.machine.heap().used());
  // The operation only says so; the command that asked shows the box.
  EXPECT_EQ(EnsureCapacity(d.p.pc.heap(), *d.p.editor.currentLine, 16), Storage::NoMemory);
  EXPECT_EQ(d.Current(), "abc");
  EXPECT_EQ(d.p.editor.currentLine->capacity, 16);
}

// The cursor staying at column 1 matters: a join refused for length moves it to the end of the
// line.
TEST(JoinNextLine, WithoutANextLineSucceedsAndChangesNothing) {
  Document d({"abc"});
  EXPECT_EQ(JoinNextLine(d.p.editor, d.p.pc.heap()), Storage::Done);
  EXPECT_EQ(d.Lines(), std::vector<Bytes>{"abc"});
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
}

TEST(JoinNextLine, AppendsTheNextLineWithItsFlags) {
  Document d({"\xA1\xE8", "xy", "z"});
  d.Line(1)->flags = 0;
  d.Line(2)->flags = kSoftEnd;
  EXPECT_EQ(JoinNextLine(d.p.editor, d.p.pc.heap()), Storage::Done);
  EXPECT_EQ(d.Lines(), (std::vector<Bytes>{"\xA1\xE8xy", "z"}));
  // The joined line ends where the second one ended, so it takes that line's flags in place of its
  // own.
  EXPECT_EQ(d.Line(1)->flags, kSoftEnd);
  EXPECT_EQ(d.p.editor.cursorColumn, 2);  // the join point, after ก่
  d.ExpectSound();
}

// The limit is on the sum: 32000 + 749 passes, one byte more is refused, and so is 1 + 32749.
// Typing can fill a line further, up to 32751 bytes.
TEST(JoinNextLine, LengthLimitIs32749BytesTogether) {
  struct Case {
    size_t first, second;
    Storage result;
  } cases[] = {{32000, 749, Storage::Done},
               {32000, 750, Storage::TooLong},
               {32749, 0, Storage::Done},
               {1, 32749, Storage::TooLong}};
  for (const Case& c : cases) {
    Document d({Bytes(c.first, 'a'), Bytes(c.second, 'b')});
    EXPECT_EQ(JoinNextLine(d.p.editor, d.p.pc.heap()), c.result) << c.first << "+" << c.second;
    if (c.result == Storage::Done) {
      EXPECT_EQ(d.Lines(), std::vector<Bytes>{Bytes(c.first, 'a') + Bytes(c.second, 'b')});
    } else {
      EXPECT_EQ(d.Lines(), (std::vector<Bytes>{Bytes(c.first, 'a'), Bytes(c.second, 'b')}));
      // The cursor is at the end of the current line.
      EXPECT_EQ(d.p.editor.cursorColumn, int16_t(c.first + 1));
    }
  }
}

// The first line's 15 bytes and terminator fill its block, so the join has to grow it, and the
// heap has nothing left to give.
TEST(JoinNextLine, NoMemoryLeavesBothLines) {
  Document d({Bytes(15, 'a'), "bc"});
  d.machine.heap().SetLimit(d.machine.heap().used());
  EXPECT_EQ(JoinNextLine(d.p.editor, d.p.pc.heap()), Storage::NoMemory);
  EXPECT_EQ(d.Lines(), (std::vector<Bytes>{Bytes(15, 'a'), "bc"}));
}

// The last visible column is leftColumn + 74 on VGA and + 76 on Hercules. From 1, column 76 on VGA
// therefore moves the window to 2, and from 10, column 84 still fits. A cursor left of the window
// becomes its first column.
TEST(AdjustLeftColumn, KeepsTheCursorInsideTheWindow) {
  struct Case {
    Build build;
    int16_t left, column, newLeft;
    // 1 when leftColumn changed, 0 when it stayed.
    int result;
  } cases[] = {
      {Build::Vga, 1, 75, 1, 0},       {Build::Vga, 1, 76, 2, 1},
      {Build::Vga, 10, 9, 9, 1},       {Build::Vga, 10, 84, 10, 0},
      {Build::Hercules, 1, 77, 1, 0},  {Build::Hercules, 1, 78, 2, 1},
  };
  for (const Case& c : cases) {
    // The line can be empty, since the cursor may stand past the end of the text.
    Document d({""}, c.build);
    d.p.editor.leftColumn = c.left;
    d.p.editor.cursorColumn = c.column;
    EXPECT_EQ(AdjustLeftColumn(d.p.editor), c.result) << c.column;
    EXPECT_EQ(d.p.editor.leftColumn, c.newLeft) << c.column;
  }
}

}  // namespace
}  // namespace speller::test
