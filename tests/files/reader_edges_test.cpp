// The reader at the edges of its loads and of the file: line ends whose
// bytes fall on both sides of a 5120-byte load, a final CR or 0x8D, files of
// end-of-file bytes only, and lines that never end.
#include <gtest/gtest.h>

#include "files/text_file.h"
#include "files_fixture.h"

namespace speller::test {
namespace {

constexpr int S = kSoftEnd;

struct EdgeCase {
  const char* name;
  Bytes input;
  int result;
  std::vector<Bytes> lines;
  std::vector<int> flags;
  Bytes tail;
};

TEST(ReaderEdges, EdgesOfLoadsAndOfTheFile) {
  // A first line of 5000 bytes and its CR LF put the next line's start at
  // offset 5002 of the first load; a second line of n bytes then puts its
  // line end at offset 5002 + n.
  const Bytes a(5000, 'a');
  auto at = [&](size_t offset) { return a + "\r\n" + Bytes(offset - 5002, 'b'); };
  const Bytes b117(117, 'b'), b118(118, 'b');
  const std::vector<EdgeCase> cases = {
      {"CR as the last byte of the file", "abc\r", 1, {"abc", ""}, {0, S}, ""},
      {"0x8D as the last byte of the file", "abc\x8d", 1, {"abc", ""}, {S, S}, ""},
      {"0x8D CR as the last bytes of the file", "abc\x8d\r", 1, {"abc", ""}, {S, S}, ""},
      {"two 0x1A only", "\x1a\x1a", 1, {""}, {S}, ""},
      {"0x1A then CR LF", "\x1a\r\n", 1, {""}, {S}, "\r\n"},
      {"lone CR at 5119, a letter next", at(5119) + "\rc", 1, {a, b117, "c"}, {0, 0, S}, ""},
      {"0x8D at 5119, CR LF next", at(5119) + "\x8d\r\nc", 1, {a, b117, "c"}, {0, S, S}, ""},
      {"0x8D at 5119, a letter next", at(5119) + "\x8d" "c", 1, {a, b117, "c"}, {0, S, S}, ""},
      {"0x8D CR at 5118, a letter next", at(5118) + "\x8d\rc", 1, {a, Bytes(116, 'b'), "c"}, {0, S, S}, ""},
      {"CR at 5119 ends the file", at(5119) + "\r", 1, {a, b117, ""}, {0, 0, S}, ""},
      {"0x1A at 5119, the tail in the next load", at(5119) + "\x1atail", 1, {a, b117}, {0, S}, "tail"},
      {"0x1A at 5120, the first byte of a load", at(5120) + "\x1atail", 1, {a, b118}, {0, S}, "tail"},
      {"5119 bytes then CR ends the file", Bytes(5119, 'x') + "\r", kReadLineTooLong, {}, {}, ""},
      {"6000 bytes and no line end", Bytes(6000, 'x'), kReadLineTooLong, {}, {}, ""},
      {"5120 bytes and no line end", Bytes(5120, 'x'), kReadLineTooLong, {}, {}, ""},
      {"a long line after short ones", "one\r\n" + Bytes(5200, 'x'), kReadLineTooLong, {"one"}, {0}, ""},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilesFixture f;
    ASSERT_EQ(ReadBytes(f, c.input), c.result);
    EXPECT_EQ(f.Texts(), c.lines);
    EXPECT_EQ(f.Flags(), c.flags);
    if (c.result == 1) {
      EXPECT_EQ(Bytes(f.p.files.documentTail.begin(), f.p.files.documentTail.end()), c.tail);
    }
  }
}

// Only 5120 bytes behind the first 0x1A are kept, however long the file.
TEST(ReaderEdges, TheTailStopsAtOneBuffer) {
  FilesFixture f;
  ASSERT_EQ(ReadBytes(f, "x\x1a" + Bytes(5120, 't') + "lost"), 1);
  EXPECT_EQ(f.p.files.documentTail.size(), 5120u);
  EXPECT_EQ(f.p.files.documentTail.back(), 't');
}

}  // namespace
}  // namespace speller::test
