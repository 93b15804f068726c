// The reader over byte strings: every line end, ends split across two
// FileBuffer loads, the tail after the first 0x1A, lines that do not fit, and
// zero bytes inside lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "files/text_file.h"
#include "files/document_name.h"
#include "files_fixture.h"
#include "text/editing.h"
#include "text/saved_line.h"
#include "text/thai_chars.h"

namespace speller::test {
namespace {

constexpr int S = kSoftEnd;

struct ReadCase {
  const char* name;
  Bytes input;
  std::vector<Bytes> lines;
  std::vector<int> flags;
  Bytes tail;
};

Bytes Repeat(char c, size_t n) { return Bytes(n, c); }

std::vector<ReadCase> ReadCases() {
  using namespace std::string_literals;
  const Bytes a4000 = Repeat('a', 4000), b1117 = Repeat('b', 1117), b1116 = Repeat('b', 1116);
  return {
      {"empty file", "", {""}, {S}, ""},
      {"no line end", "abc", {"abc"}, {S}, ""},
      {"CR LF then end", "abc\r\n", {"abc", ""}, {0, S}, ""},
      {"CR, CR LF", "\r\r\n", {"", "", ""}, {0, 0, S}, ""},
      {"lone CR", "a\rb", {"a", "b"}, {0, S}, ""},
      {"only line ends", "\r\n\r\n\r\n", {"", "", "", ""}, {0, 0, 0, S}, ""},
      {"soft 8D", "a\x8d" "b", {"a", "b"}, {S, S}, ""},
      {"soft 8D LF", "a\x8d\nb", {"a", "b"}, {S, S}, ""},
      {"soft 8D CR LF", "a\x8d\r\nb", {"a", "b"}, {S, S}, ""},
      {"soft 8D CR, then a letter", "a\x8d\rb", {"a", "b"}, {S, S}, ""},
      {"soft 8D CR at the end", "a\x8d\r\x1a", {"a", ""}, {S, S}, ""},
      {"lone LF and tab are text", "a\nb\tc", {"a\nb\tc"}, {S}, ""},
      {"0x1A alone", "\x1a", {""}, {S}, ""},
      {"tail without a second 0x1A", "abc\x1ajunk", {"abc"}, {S}, "junk"},
      {"tail with a second 0x1A", "abc\x1ajunk\x1a", {"abc"}, {S}, "junk"},
      {"0x1A after a line end", "abc\r\n\x1a", {"abc", ""}, {0, S}, ""},
      {"CR LF split across loads", a4000 + "\r\n" + b1117 + "\r\nc", {a4000, b1117, "c"}, {0, 0, S}, ""},
      {"8D LF split across loads", a4000 + "\r\n" + b1117 + "\x8d\nc", {a4000, b1117, "c"}, {0, S, S}, ""},
      {"8D CR LF with CR last in a load", a4000 + "\r\n" + b1116 + "\x8d\r\nc", {a4000, b1116, "c"}, {0, S, S}, ""},
      {"5118 bytes with CR LF fit", Repeat('x', 5118) + "\r\ny", {Repeat('x', 5118), "y"}, {0, S}, ""},
      {"5119 bytes at the end of the file fit", Repeat('x', 5119), {Repeat('x', 5119)}, {S}, ""},
      {"tail read past the first load", Repeat('x', 5000) + "\x1a" + Repeat('t', 3000),
       {Repeat('x', 5000)}, {S}, Repeat('t', 3000)},
  };
}

TEST(ReadDocument, LinesFlagsAndTail) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    FilesFixture f;
    ASSERT_EQ(ReadBytes(f, c.input), 1);
    EXPECT_EQ(f.Texts(), c.lines);
    EXPECT_EQ(f.Flags(), c.flags);
    EXPECT_EQ(Bytes(f.p.files.documentTail.begin(), f.p.files.documentTail.end()), c.tail);
  }
}

TEST(ReadDocument, LinesTooLongForTheBufferAreRefused) {
  for (size_t n : {5119u, 5120u, 20000u}) {
    SCOPED_TRACE(n);
    FilesFixture f;
    EXPECT_EQ(ReadBytes(f, "first\r\n" + Repeat('x', n) + "\r\nlast"), kReadLineTooLong);
    // What was stored stays linked for FreeDocument.
    EXPECT_EQ(f.Texts(), std::vector<Bytes>{"first"});
  }
}

TEST(ReadDocument, ManyLoadsOfLines) {
  FilesFixture f;
  Bytes input;
  std::vector<Bytes> want;
  for (int i = 0; i < 3000; ++i) {
    want.push_back("line " + std::to_string(i));
    input += want.back() + (i % 3 == 0 ? "\x8d\n" : "\r\n");
  }
  want.push_back("");
  ASSERT_EQ(ReadBytes(f, input), 1);
  EXPECT_EQ(f.Texts(), want);
  EXPECT_EQ(f.Flags()[3], S);
  EXPECT_EQ(f.Flags()[4], 0);
}

// The reader cuts its lines from large blocks: a few allocations for many
// lines. Lines that grow, join or go, and the document's release, give every
// block back (the leak checker watches) and every far-heap charge.
TEST(ReadDocument, LinesComeFromFewBlocksAndGoBackWithTheDocument) {
  FilesFixture f;
  Bytes input;
  for (int i = 0; i < 3000; ++i) input += "line " + std::to_string(i) + "\r\n";
  ASSERT_EQ(ReadBytes(f, input), 1);
  std::set<uintptr_t> blocks;
  for (const LineRecord* l = f.First(); l; l = l->next) blocks.insert(reinterpret_cast<uintptr_t>(l) >> 16);
  EXPECT_LE(blocks.size(), 6u) << "3001 lines of 48 bytes or so";
  EditorState& e = f.p.editor;
  FarHeap& heap = f.p.pc.heap();
  // The first line grows out of its block, the second is joined to it, the
  // third deleted.
  ASSERT_EQ(EnsureCapacity(heap, *e.currentLine, 200), Storage::Done);
  EXPECT_EQ(e.currentLine->storage & kTextInLineBlock, 0);
  ASSERT_EQ(JoinNextLine(e, heap), Storage::Done);
  e.currentLine = e.currentLine->next;
  SavedLine kept;
  ASSERT_EQ(DeleteLine(e, heap, kept), EditOutcome::Done);
  heap.Release(size_t(kept.length) + 1);
  EXPECT_EQ(f.Texts()[0], "line 0line 1");
  EXPECT_EQ(f.Texts()[1], "line 3");
  FreeDocument(e, heap);
  EXPECT_EQ(heap.used(), f.p.files.tailCharged);
}

TEST(ReadDocument, RecordFieldsAndTheResetState) {
  FilesFixture f;
  f.p.editor.kasetConverted = 1;
  f.p.editor.insertMode = 0;
  f.p.editor.modified = 1;
  f.p.keys.thaiInput = 0;
  // ก ี ข: two spacing characters and a mark; 15 bytes need a 32-byte block.
  ASSERT_EQ(ReadBytes(f, "\xA1\xD5\xA2\r\n" + Repeat('z', 14) + "\r\n" + Repeat('z', 15)), 1);
  const LineRecord* l = f.First();
  EXPECT_EQ(l->width, 2);
  EXPECT_EQ(l->capacity, 16);
  EXPECT_EQ(l->next->capacity, 16);
  EXPECT_EQ(l->next->next->capacity, 32);
  EXPECT_EQ(l->prev, nullptr);
  EXPECT_EQ(f.p.editor.topLine, l);
  EXPECT_EQ(f.p.editor.currentLine, l);
  EXPECT_EQ(f.p.editor.kasetConverted, 0);
  EXPECT_EQ(f.p.editor.insertMode, 1);
  EXPECT_EQ(f.p.editor.modified, 0);
  EXPECT_EQ(f.p.keys.thaiInput, 1);
  EXPECT_EQ(f.p.keys.cursorTop, 4);
  EXPECT_EQ(f.p.keys.cursorHeight, 12);
}

// The cell count of lines of every length up to a few blocks of sixteen
// bytes, with marks anywhere, and a zero now and then.
TEST(ReadDocument, WidthCountsTheSpacingBytesOfLinesOfAnyLength) {
  std::mt19937 rng(0xD1);
  const uint8_t alphabet[] = {'a', ' ', 0xA1, 0xB9, 0xD1, 0xD2, 0xD4, 0xDB, 0xDC, 0xE7, 0xED, 0xEE, 0xD3, 0xFF, 0x80};
  Bytes input;
  std::vector<Bytes> texts;
  std::vector<int> widths;
  for (int n = 0; n < 80; ++n) {
    Bytes line;
    for (int i = 0; i < n; ++i) line += char(alphabet[rng() % std::size(alphabet)]);
    if (n % 9 == 5) line[size_t(rng()) % line.size()] = '\0';
    input += line + "\r\n";
    const Bytes text(line.c_str());
    texts.push_back(text);
    widths.push_back(int(std::count_if(text.begin(), text.end(), [](char c) { return IsSpacing(uint8_t(c)) != 0; })));
  }
  FilesFixture f;
  ASSERT_EQ(ReadBytes(f, input), 1);
  const LineRecord* l = f.First();
  for (size_t i = 0; i < texts.size(); ++i, l = l->next) {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Bytes(reinterpret_cast<const char*>(l->text.get())), texts[i]) << "line " << i;
    EXPECT_EQ(l->width, widths[i]) << "line " << i;
  }
}

// Bytes behind a zero inside a line are not kept: the block is zero from the
// terminator on, so typing over the end cannot bring them back.
TEST(ReadDocument, AZeroByteEndsTheLineText) {
  FilesFixture f;
  ASSERT_EQ(ReadBytes(f, Bytes("ab\0cd\r\nx", 8)), 1);
  EXPECT_EQ(f.Texts(), (std::vector<Bytes>{"ab", "x"}));
  const LineRecord* l = f.First();
  for (int i = 2; i < l->capacity; ++i) EXPECT_EQ(l->text[i], 0) << "byte " << i;
}

TEST(ReadDocument, FailuresLeaveTheLinesForFreeDocument) {
  FilesFixture f;
  f.Put("c/DOC.TXT", "one\r\ntwo\r\nthree");
  const int h = f.machine.dos().Open("C:\\DOC.TXT", Dos::Access::Read);
  // Room for the record and block of one line but not a second.
  f.machine.heap().SetLimit(f.machine.heap().used() + sizeof(LineRecord) + 16 + 8);
  EXPECT_EQ(ReadDocument(f.p.console, f.p.files, h), kReadNoMemory);
  f.machine.dos().Close(h);
  EXPECT_EQ(f.Texts(), std::vector<Bytes>{"one"});
  FreeDocument(f.p.editor, f.p.pc.heap());
  EXPECT_EQ(f.p.editor.currentLine, nullptr);
  EXPECT_EQ(f.p.editor.topLine, nullptr);
  EXPECT_EQ(f.machine.heap().used(), 0u);

  // A read that fails: the handle is no longer open.
  EXPECT_EQ(ReadDocument(f.p.console, f.p.files, h), kReadFailed);
}

TEST(ReadDocument, ANewReadReplacesTheTail) {
  FilesFixture f;
  ASSERT_EQ(ReadBytes(f, "a\x1aold"), 1);
  FreeDocument(f.p.editor, f.p.pc.heap());
  ASSERT_EQ(ReadBytes(f, "b"), 1);
  EXPECT_TRUE(f.p.files.documentTail.empty());
}

TEST(FreeDocument, WithNoLinesDoesNothing) {
  FilesFixture f;
  FreeDocument(f.p.editor, f.p.pc.heap());
  EXPECT_EQ(f.p.editor.currentLine, nullptr);
}

TEST(SetDocumentName, UpperCasesAndAddsTheCurrentDrive) {
  FilesFixture f;
  char typed[] = "docs\\letter.txt";
  SetDocumentName(f.p.editor, f.p.pc.dos(), typed);
  EXPECT_STREQ(typed, "DOCS\\LETTER.TXT");
  EXPECT_STREQ(f.p.editor.path.data(), "C:DOCS\\LETTER.TXT");
  EXPECT_STREQ(f.p.editor.drive.data(), "C:");
  EXPECT_STREQ(f.p.editor.dir.data(), "DOCS\\");
  EXPECT_STREQ(f.p.editor.fname.data(), "LETTER");
  EXPECT_STREQ(f.p.editor.ext.data(), ".TXT");
}

}  // namespace
}  // namespace speller::test
