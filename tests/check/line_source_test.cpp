// Reading input for speller-check: the line ends the editor's reader knows
// and LF, the code of the input told from its bytes, characters without a
// TIS-620 byte, and lines longer than a piece.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "check/line_source.h"
#include "check_test_util.h"

namespace speller::checktest {
namespace {

struct Read {
  TextCode code;
  bool binary;
  std::vector<std::string> lines;  // raw bytes of each line
  std::vector<std::vector<uint8_t>> blocks;
};

Read ReadAll(std::string_view bytes, std::optional<TextCode> forced = std::nullopt) {
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fflush(f);
  std::rewind(f);
  LineSource source(fileno(f), forced);
  Read r{source.code(), source.binary(), {}, {}};
  CheckLine line;
  while (source.Next(line)) {
    r.lines.push_back(line.raw);
    r.blocks.emplace_back(line.block.begin(), line.block.begin() + long(line.length));
    EXPECT_EQ(line.number, r.lines.size());
    EXPECT_GE(line.block.size(), line.length + 2);  // zero bytes behind, as in a line block
  }
  std::fclose(f);
  return r;
}

TEST(LineSource, CutsLinesWhereTheEditorsReaderDoesAndAtLf) {
  // A line end closes a line and opens none: "ab\r\ncd\r\n" gives two lines, and "cd" without an
  // end still counts. A soft return takes a CR, LF or CR LF behind it into the same end. Its
  // literal is split before "cd" because c and d would be read as further hex digits.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"LF alone", "ab\ncd", {"ab", "cd"}},
      {"CR alone", "ab\rcd", {"ab", "cd"}},
      {"CR CR LF: two ends", "\r\r\nx", {"", "", "x"}},
      {"soft return", "ab\x8D" "cd", {"ab", "cd"}},
      {"soft return and LF", "ab\x8D\ncd", {"ab", "cd"}},
      {"soft return and CR LF", "ab\x8D\r\ncd", {"ab", "cd"}},
      {"soft return and CR, then a letter", "ab\x8D\rcd", {"ab", "cd"}},
      {"the end byte ends the text", "ab\r\ncd\x1Ajunk\r\nmore", {"ab", "cd"}},
      {"an empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAll(c.bytes, TextCode::Tis620).lines, c.lines);
  }
}

// An input, the code it is read in and whether it is no text.
struct CodeCase {
  const char* name;
  std::string bytes;
  TextCode code;
  bool binary = false;
};

TEST(LineSource, TellsUtf8FromTis620ByTheWholeInput) {
  const std::string thai = T("กินข้าว");
  // Valid UTF-8 on every line but the last: the whole file is TIS-620.
  const std::string mixed = std::string(100000, 'a') + "\n" + U(thai) + "\n" + thai + "\n";
  std::string tenLines;
  for (int i = 0; i < 10; ++i) tenLines += U(thai) + "\n";
  const CodeCase cases[] = {
      {"UTF-8 Thai", U(thai) + "\n", TextCode::Utf8},
      {"ASCII", "hello\n", TextCode::Utf8},
      {"TIS-620 Thai", thai + "\r\n", TextCode::Tis620},
      {"TIS-620 far into the file", mixed, TextCode::Tis620},
      {"junk after the end byte is not looked at", U(thai) + "\x1A" + thai, TextCode::Utf8},
      {"UTF-8 but for a stray byte", tenLines + "\xE9\n", TextCode::Utf8},
      {"UTF-8 with its last character cut in half", tenLines + U(thai).substr(0, 2), TextCode::Utf8},
      {"a NUL byte: no text", "hello\n" + std::string(1, '\0') + "x\n", TextCode::Utf8, true},
      {"a NUL byte after the end byte is no part of the text", "hello\x1A" + std::string(1, '\0'), TextCode::Utf8},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = ReadAll(c.bytes);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.binary, c.binary);
  }
}

TEST(LineSource, LooksAtAFileInPartsOnSeveralThreadsAsOnOne) {
  // Files of several mebibytes, looked at in parts that begin at an ASCII
  // byte: what each part counts, and where the first NUL and end byte are.
  const std::string thai = U(T("ภาษาไทยกินข้าว"));
  std::string utf8, noAscii, tis;
  while (utf8.size() < (size_t(3) << 20)) utf8 += thai + " " + thai + "\n";
  while (noAscii.size() < (size_t(3) << 20)) noAscii += thai;
  while (tis.size() < (size_t(3) << 20)) tis += T("ภาษาไทยกินข้าว") + "\r\n";
  std::string sprinkled = utf8;  // bad bytes well under a fifth of the characters
  for (size_t at = 1000; at < sprinkled.size(); at += 4099) sprinkled[at] = '\xFF';
  std::string tooMany = utf8;  // and well over
  for (size_t at = 10; at < tooMany.size(); at += 9) tooMany[at] = '\xFF';
  const std::string nul(1, '\0');
  const CodeCase cases[] = {
      {"UTF-8", utf8, TextCode::Utf8},
      {"UTF-8 without an ASCII byte, a part of TIS-620 last", noAscii + "\n" + tis, TextCode::Tis620},
      {"UTF-8 without an ASCII byte, cut in the last character", noAscii.substr(0, noAscii.size() - 1), TextCode::Utf8},
      {"TIS-620", tis, TextCode::Tis620},
      {"a few bad bytes", sprinkled, TextCode::Utf8},
      {"many bad bytes", tooMany, TextCode::Tis620},
      {"TIS-620 after the end byte", utf8 + "\x1A" + tis, TextCode::Utf8},
      {"a NUL in the last part", utf8 + nul, TextCode::Utf8, true},
      {"a NUL after the end byte", utf8.substr(0, 1000) + "\x1A" + utf8 + nul, TextCode::Utf8},
      {"a NUL before the end byte", utf8 + nul + utf8 + "\x1A", TextCode::Utf8, true},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const unsigned threads : {1u, 2u, 5u}) {
      SCOPED_TRACE(threads);
      FILE* f = std::tmpfile();
      std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
      std::fflush(f);
      std::rewind(f);
      const LineSource source(fileno(f), std::nullopt, threads);
      EXPECT_EQ(source.code(), c.code);
      EXPECT_EQ(source.binary(), c.binary);
      std::fclose(f);
    }
  }
}

// What a line gives the checker, and the stretches that are not UTF-8.
struct LineSeen {
  size_t number, columnBase;
  std::string raw;
  std::vector<uint8_t> block;
  bool operator==(const LineSeen&) const = default;
};
struct Seen {
  std::vector<LineSeen> lines;
  std::vector<std::string> bad;  // "line:column bytes"
  size_t badCount = 0;
};
void Note(Seen& seen, const CheckLine& l, size_t number) {
  seen.lines.push_back({number, l.columnBase, l.raw, {l.block.begin(), l.block.begin() + long(l.length)}});
}
void NoteBad(Seen& seen, LineSource& source, size_t line, size_t linesBefore) {
  std::vector<LineSource::BadStretch> bad;
  source.TakeBadStretches(bad, &seen.badCount);
  for (const LineSource::BadStretch& b : bad)
    if (seen.bad.size() < LineSource::kMostBadStretches)
      seen.bad.push_back(std::to_string(line ? line : linesBefore + b.line) + ":" + std::to_string(b.column) + " " + b.bytes);
}

// The input read as stretches of whole lines, each cut into lines alone and
// numbered on from the lines before it, and where there is no stretch (a
// line longer than `most`) line by line.
Seen ReadInStretches(FILE* f, TextCode code, size_t least, size_t most) {
  LineSource source(fileno(f), code);
  Seen seen;
  size_t lines = 0;
  std::vector<uint8_t> bytes;
  CheckLine l;
  for (;;) {
    if (source.NextChunk(bytes, least, most)) {
      EXPECT_FALSE(bytes.empty());
      LineSource stretch(bytes, code);
      size_t last = 0;
      while (stretch.Next(l)) Note(seen, l, lines + (last = l.number));
      NoteBad(seen, stretch, 0, lines);
      lines += last;
      continue;
    }
    if (!source.Next(l)) break;
    if (l.columnBase == 0) ++lines;
    Note(seen, l, lines);
    NoteBad(seen, source, lines, 0);
  }
  return seen;
}

TEST(LineSource, StretchesReadAloneGiveTheLinesOfTheWholeInput) {
  const std::string thai = T("กินข้าว");
  // Every line end of the editor's reader, and those a stretch may not end
  // after: a CR before an LF, a soft return's CR before its LF.
  std::string ends;
  const char* kEnds[] = {"\r\n", "\r", "\n", "\x8D\r\n", "\x8D\n", "\x8D\r", "\r\r\n", "\x8D", "\n\n"};
  for (int i = 0; i < 40; ++i) ends += thai.substr(0, size_t(i % 7)) + "ab" + kEnds[i % 9];
  std::string badUtf8;  // more stretches than are named
  for (int i = 0; i < 70; ++i) badUtf8 += U(thai) + "\xFF" + "\xE0\xB8" + (i % 3 ? "\r\n" : "\n");
  std::string longLine;  // a line of pieces
  while (longLine.size() < kMaxLinePiece + 5000) longLine += "word ";
  struct Case {
    const char* name;
    std::string bytes;
    TextCode code;
    size_t bad = 0;  // stretches that are not UTF-8
  } cases[] = {
      {"TIS-620 line ends", ends, TextCode::Tis620},
      {"the same without a last line end", ends + thai, TextCode::Tis620},
      {"ending in a CR", ends + thai + "\r", TextCode::Tis620},
      {"the end byte in a line", ends + "ab\x1A" + ends, TextCode::Tis620},
      {"the end byte after a CR", "ab\r\x1A\nx", TextCode::Tis620},
      {"the Kaset code", ends, TextCode::Kaset},
      {"UTF-8 with a byte-order mark and soft returns", "\xEF\xBB\xBF" + U(ends) + "\xC2\x8D\nx", TextCode::Utf8},
      {"UTF-8 with bad bytes", badUtf8 + "\xE0", TextCode::Utf8, 141},
      {"empty", "", TextCode::Utf8},
      {"empty lines", "\n\r\n\r\r\n\n", TextCode::Utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FILE* f = std::tmpfile();
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fflush(f);
    std::rewind(f);
    Seen whole;
    {
      LineSource source(fileno(f), c.code);
      CheckLine l;
      while (source.Next(l)) Note(whole, l, l.number);
      NoteBad(whole, source, 0, 0);
    }
    EXPECT_EQ(whole.badCount, c.bad);
    for (const size_t least : {1, 2, 3, 5, 64})
      for (const size_t most : {size_t(6), size_t(20), LineSource::kLongestChunk}) {
        SCOPED_TRACE(testing::Message() << "at least " << least << ", at most " << most);
        std::rewind(f);
        const Seen stretched = ReadInStretches(f, c.code, least, most);
        EXPECT_EQ(stretched.lines, whole.lines);
        EXPECT_EQ(stretched.bad, whole.bad);
        EXPECT_EQ(stretched.badCount, whole.badCount);
      }
    std::fclose(f);
  }
  // A line of pieces, cut in a stretch or read alone.
  FILE* f = std::tmpfile();
  const std::string bytes = "a\r\n" + longLine + "\r\n" + longLine + "\rb";
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  Seen whole;
  {
    LineSource source(fileno(f), TextCode::Tis620);
    CheckLine l;
    while (source.Next(l)) Note(whole, l, l.number);
  }
  EXPECT_EQ(whole.lines.size(), 6u);
  for (const size_t most : {size_t(1) << 16, LineSource::kLongestChunk}) {
    std::rewind(f);
    EXPECT_EQ(ReadInStretches(f, TextCode::Tis620, 4096, most).lines, whole.lines) << most;
  }
  std::fclose(f);
}

TEST(LineSource, ReadsAPipeByItsFirstMebibyte) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string text = U(T("กินข้าว")) + "\n";
  // Sends 1000 lines of 22 bytes, 22000 in all, so the input ends well before a mebibyte.
  std::thread writer([&] {
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(write(fds[1], text.data(), text.size()), ssize_t(text.size()));
    // Gives the reader its end of file; with the write end open it would wait for more bytes.
    close(fds[1]);
  });
  LineSource source(fds[0], std::nullopt);
  EXPECT_EQ(source.code(), TextCode::Utf8);
  CheckLine line;
  int n = 0;
  while (source.Next(line)) {
    ++n;
    EXPECT_EQ(line.raw, text.substr(0, text.size() - 1));
  }
  // The read end stays open until the writer is done, as writing to a pipe without a reader raises
  // SIGPIPE.
  writer.join();
  close(fds[0]);
  EXPECT_EQ(n, 1000);
}

TEST(LineSource, CharactersWithoutATis620ByteTakeOnePositionAndNoRule) {
  // An emoji, a curly quote and Cyrillic between Thai letters; a NUL; the
  // no-break space, which TIS-620 has.
  const std::string bytes = U(T("ก")) + "\xF0\x9F\x98\x80" + "\xE2\x80\x9C" + "\xD0\x96" + U(T("ข")) + std::string(1, '\0') +
                            "\xC2\xA0" + "\n";
  const Read r = ReadAll(bytes);
  ASSERT_EQ(r.lines.size(), 1u);
  // The 18 bytes before the LF become 7 positions: the emoji's four bytes, the quote's three and
  // the Cyrillic letter's two each shrink to one.
  EXPECT_EQ(r.blocks[0], (std::vector<uint8_t>{0xA1, kNoTisByte, kNoTisByte, kNoTisByte, 0xA2, kNoTisByte, 0xA0}));
}

TEST(LineSource, AByteOrderMarkOpeningUtf8TextIsNoCharacter) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string thai = U(T("กิน"));
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<TextCode> forced;
    std::vector<std::string> lines;
  } cases[] = {
      {"UTF-8 told from the bytes", bom + thai + "\n" + bom + "x\n", std::nullopt, {thai, bom + "x"}},
      {"UTF-8 given", bom + thai + "\r\n", TextCode::Utf8, {thai}},
      {"a mark alone", bom, std::nullopt, {}},
      {"a mark and a line end", bom + "\n", std::nullopt, {""}},
      {"TIS-620 keeps its bytes", bom + "\xA1", TextCode::Tis620, {bom + "\xA1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = ReadAll(c.bytes, c.forced);
    EXPECT_EQ(r.lines, c.lines);
    // Only a mark that opens the text is left out; one further on is a
    // character without a TIS-620 byte.
    if (r.lines.size() == 2) {
      // Only the first case has two lines. Its second mark keeps three raw bytes but takes one
      // position.
      EXPECT_EQ(r.blocks[1], (std::vector<uint8_t>{kNoTisByte, 'x'}));
    }
  }
}

TEST(LineSource, ALineOfManyMegabytesComesInPiecesCutBetweenWords) {
  struct Case {
    const char* name;
    TextCode code;
    std::string unit;  // the line is this, again and again
    size_t units;
  } cases[] = {
      {"TIS-620 words and spaces", TextCode::Tis620, T("กินข้าว") + " ", 3 * kMaxLinePiece / 8 + 5},
      // The first piece is full exactly at a space.
      {"UTF-8, a space at the piece's end", TextCode::Utf8, U(T("ภาษาไทย ")), kMaxLinePiece / 8 + 1},
      {"UTF-8 without a space", TextCode::Utf8, U(T("ภาษาไทย")), kMaxLinePiece / 7 + 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    for (size_t i = 0; i < c.units; ++i) text += c.unit;
    const std::string bytes = text + "\r\nnext";
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    LineSource source(fileno(f), c.code);
    CheckLine line;
    size_t columns = 0;
    std::string pieces;
    while (source.Next(line) && line.number == 1) {
      EXPECT_EQ(line.columnBase, columns);
      EXPECT_LE(line.length, kMaxLinePiece);
      ASSERT_EQ(line.Raw(0, line.length), line.raw);
      if (c.code == TextCode::Utf8) {
        ASSERT_EQ(line.offsets.size(), line.length + 1);
      }
      // Each piece ends after a space where one is near, so no word is cut.
      if (pieces.size() + line.raw.size() < text.size() && c.unit.back() == ' ') {
        EXPECT_EQ(line.raw.back(), ' ');
      }
      pieces += line.raw;
      columns += line.length;
    }
    EXPECT_EQ(pieces, text);
    EXPECT_EQ(line.number, 2u);
    EXPECT_EQ(line.raw, "next");
    std::fclose(f);
  }
}

TEST(LineSource, NamesEachStretchThatIsNotUtf8) {
  FILE* f = std::tmpfile();
  // A stray continuation byte, a byte that begins nothing, and a Thai
  // character cut after two of its bytes at the line's end.
  const std::string bytes = "ok\n" + U(T("กิน")) + "\xA1" + "x\xFF\n" + U(T("ก")) + "\xE0\xB8\n";
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  LineSource source(fileno(f), TextCode::Utf8);
  CheckLine line;
  std::vector<std::vector<uint8_t>> blocks;
  while (source.Next(line)) blocks.emplace_back(line.block.begin(), line.block.begin() + long(line.length));
  std::fclose(f);
  std::vector<std::string> named;
  for (const LineSource::BadStretch& b : source.badStretches())
    named.push_back(std::to_string(b.line) + ":" + std::to_string(b.column) + " " + std::to_string(b.bytes.size()));
  EXPECT_EQ(named, (std::vector<std::string>{"2:4 1", "2:6 1", "3:2 2"}));
  EXPECT_EQ(source.badStretchCount(), 3u);
  ASSERT_EQ(blocks.size(), 3u);
  // Each bad byte takes a position and no rule.
  EXPECT_EQ(blocks[1], (std::vector<uint8_t>{0xA1, 0xD4, 0xB9, kNoTisByte, 'x', kNoTisByte}));
}

}  // namespace
}  // namespace speller::checktest
