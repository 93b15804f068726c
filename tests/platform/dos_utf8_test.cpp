// Drives marked for UTF-8: text files read in TIS-620 and written back as
// Linux text, other files seen as they are, text TIS-620 cannot hold
// refused whole; and every write on the disk when the call returns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "platform/dos.h"
#include "platform/dos_utf8.h"

namespace speller {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::string String(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// สวัสดี ครับ, a line with a soft end, ภาษาไทย: UTF-8 with LF line ends,
// and the same in TIS-620 with the program's line ends.
const std::string kUtf8Thai =
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5 "
    "\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A\n"
    "soft\xC2\x8D\n"
    "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2\n";
const std::string kTisThai =
    "\xCA\xC7\xD1\xCA\xB4\xD5 \xA4\xC3\xD1\xBA\r\n"
    "soft\x8D\n"
    "\xC0\xD2\xC9\xD2\xE4\xB7\xC2\r\n";
const std::string kEmoji = "ok \xF0\x9F\x98\x80\n";

TEST(Utf8Text, EachByteHasItsCharacterOfIso8859_11) {
  struct Case {
    uint8_t byte;
    std::optional<uint32_t> cp;
  };
  const Case cases[] = {
      {0x00, 0x0000}, {0x0A, 0x000A}, {0x7F, 0x007F}, {0x80, 0x0080}, {0x8D, 0x008D},
      {0xA0, 0x00A0}, {0xA1, 0x0E01}, {0xDA, 0x0E3A}, {0xDB, std::nullopt}, {0xDE, std::nullopt},
      {0xDF, 0x0E3F}, {0xE9, 0x0E49}, {0xFB, 0x0E5B}, {0xFC, std::nullopt}, {0xFF, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.byte));
    EXPECT_EQ(utf8text::CharOfByte(c.byte), c.cp);
    if (c.cp) {
      EXPECT_EQ(utf8text::ByteOfChar(*c.cp), std::optional<uint8_t>(c.byte));
    }
  }
  for (uint32_t cp : {0x00A1u, 0x0E00u, 0x0E3Bu, 0x0E3Eu, 0x0E5Cu, 0x2014u, 0x1F600u})
    EXPECT_EQ(utf8text::ByteOfChar(cp), std::nullopt) << std::hex << cp;
}

TEST(Utf8Text, StoredFilesAreSeenAsTextAsTheyAreOrRefused) {
  using F = utf8text::Form;
  struct Case {
    const char* name;
    std::string stored;
    F form;
    std::string seen;  // F::Text
    bool signature = false;
  };
  const Case cases[] = {
      {"Thai, LF and a soft end", kUtf8Thai, F::Text, kTisThai},
      {"CR LF stays, a lone CR stays", "a\r\nb\rc\n", F::Text, "a\r\nb\rc\r\n"},
      {"empty", "", F::Text, ""},
      {"a byte-order mark opens the file", "\xEF\xBB\xBF" + kUtf8Thai, F::Text, kTisThai, true},
      {"a byte-order mark alone", "\xEF\xBB\xBF", F::Text, "", true},
      {"a byte-order mark further on is kept", "a\xEF\xBB\xBF", F::Text, "a\x81"},
      {"a byte-order mark and an emoji", "\xEF\xBB\xBF" + kEmoji, F::Text, "ok \x81\r\n", true},
      {"TIS-620", kTisThai, F::Other, ""},
      {"an emoji", kEmoji, F::Text, "ok \x81\r\n"},
      {"an em dash at code page 874's byte", "a\xE2\x80\x94" "b", F::Text, "a\x97" "b"},
      {"an emoji, then bytes that are not UTF-8", kEmoji + "\xFF", F::Other, ""},
      {"an overlong form", "\xC0\xAF", F::Other, ""},
      {"a surrogate", "\xED\xA0\x80", F::Other, ""},
      {"cut short", "\xE0\xB8", F::Other, ""},
      {"valid UTF-8 with a NUL byte is data", std::string("\x10\n\0\x41\n", 5), F::Other, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const utf8text::Seen seen = utf8text::SeeStored(Bytes(c.stored));
    EXPECT_EQ(seen.form, c.form);
    if (c.form == F::Text) {
      EXPECT_EQ(String(seen.bytes), c.seen);
      EXPECT_EQ(seen.signature, c.signature);
    }
  }
}

// C: is marked for UTF-8; D: is not.
class Utf8Drive : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    map_.utf8[2] = true;
  }
  std::string ReadAll(Dos& dos, const char* path) {
    const int h = dos.Open(path, Dos::Access::Read);
    if (h < 0) return "<cannot open>";
    std::vector<uint8_t> buffer(100000);
    const int n = dos.Read(h, buffer);
    dos.Close(h);
    if (n < 0) return "<cannot read>";
    buffer.resize(size_t(n));
    return String(buffer);
  }
  // As the editor saves: a new file written in loads, committed, renamed
  // over the target.
  void Save(Dos& dos, const std::string& bytes, size_t load, const char* target) {
    const int h = dos.CreateNew("SAVE.$00");
    ASSERT_GE(h, 5);
    for (size_t at = 0; at < bytes.size(); at += load) {
      const std::vector<uint8_t> part = Bytes(bytes.substr(at, load));
      ASSERT_EQ(dos.Write(h, part), int(part.size())) << "at " << at;
    }
    EXPECT_EQ(dos.Commit(h), 0);
    EXPECT_EQ(dos.Replace("SAVE.$00", target), 0);
    EXPECT_EQ(dos.Close(h), 0);
  }
};

TEST_F(Utf8Drive, ThaiTextReadsInTis620AndSavesBackToItsBytes) {
  PutHost("c/THAI.TXT", kUtf8Thai);
  Dos dos = MakeDos();
  const std::string seen = ReadAll(dos, "THAI.TXT");
  EXPECT_EQ(seen, kTisThai);
  // Saved unchanged, with the final 0x1A the editor adds, in loads that cut
  // a CR LF in two: the original bytes.
  for (size_t load : {size_t(5120), size_t(11), size_t(1)}) {
    SCOPED_TRACE(load);
    Save(dos, seen + "\x1A", load, "THAI.TVK");
    EXPECT_EQ(GetHost("c/THAI.TVK"), kUtf8Thai);
    EXPECT_EQ(ReadAll(dos, "THAI.TVK"), kTisThai);
  }
  // A file with CR LF ends keeps them; a tail after the 0x1A is kept
  // behind it.
  PutHost("c/DOS.TXT", "a\r\nb");
  Save(dos, ReadAll(dos, "DOS.TXT") + "\x1A" "tail", 5120, "DOS.TVK");
  EXPECT_EQ(GetHost("c/DOS.TVK"), "a\r\nb\x1A" "tail");
  EXPECT_EQ(ReadAll(dos, "DOS.TVK"), "a\r\nb\x1A" "tail");
}

// A document saved unedited comes back as it was stored, whatever its line
// ends and signature: the new file takes them from the document read.
TEST_F(Utf8Drive, AnUneditedSaveGivesBackTheStoredForm) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string crlfThai = "\xE0\xB8\x81 \xE2\x80\x9Cq\xE2\x80\x9D\r\n\xE0\xB8\x82\r\n";
  const struct {
    const char* name;
    std::string stored;
  } cases[] = {
      {"LF", kUtf8Thai},
      {"CR LF, with kept characters", crlfThai},
      {"CR LF with a byte-order mark", mark + crlfThai},
      {"LF with a byte-order mark", mark + kUtf8Thai},
      {"CR LF, the last line without one", "\xE0\xB8\x81\r\nx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutHost("c/DOC.TXT", c.stored);
    Dos dos = MakeDos();
    const std::string seen = ReadAll(dos, "DOC.TXT");
    for (size_t load : {size_t(5120), size_t(1)}) {
      Save(dos, seen + "\x1A", load, "DOC.TVK");
      EXPECT_EQ(GetHost("c/DOC.TVK"), c.stored) << "loads of " << load;
    }
    // A second file the program makes after it has the same form.
    Save(dos, "\xA1\r\n\x1A", 5120, "NEW.TXT");
    const bool crlf = c.stored.find("\r\n") != std::string::npos;
    const bool signed_ = c.stored.starts_with(mark);
    EXPECT_EQ(GetHost("c/NEW.TXT"), (signed_ ? mark : "") + "\xE0\xB8\x81" + (crlf ? "\r\n" : "\n"));
  }
}

// A file made on Windows opens with a byte-order mark: the program sees
// its text, a word appended keeps the mark where it is, and a save of the
// document stores it again.
TEST_F(Utf8Drive, AByteOrderMarkIsNotSeenAndASaveKeepsIt) {
  const std::string mark = "\xEF\xBB\xBF";
  PutHost("c/THAI.TXT", mark + kUtf8Thai);
  PutHost("c/PERSDICT", mark + "\xE0\xB8\x81\n");
  Dos dos = MakeDos();
  const std::string seen = ReadAll(dos, "THAI.TXT");
  EXPECT_EQ(seen, kTisThai);
  Save(dos, seen + "\x1A", 5120, "THAI.TVK");
  EXPECT_EQ(GetHost("c/THAI.TVK"), mark + kUtf8Thai);
  EXPECT_EQ(ReadAll(dos, "PERSDICT"), "\xA1\r\n");
  const int words = dos.FOpen("PERSDICT", "a+");
  ASSERT_GT(words, 0);
  ASSERT_GE(dos.FPuts("\xA4\n", words), 0);
  EXPECT_EQ(dos.FClose(words), 0);
  EXPECT_EQ(GetHost("c/PERSDICT"), mark + "\xE0\xB8\x81\n\xE0\xB8\x84\n");
}

TEST_F(Utf8Drive, EveryWriteIsInTheHostFileAsItReturns) {
  Dos dos = MakeDos();
  const int h = dos.Create("NEW.TXT");
  ASSERT_GE(h, 5);
  struct Step {
    std::string write, stored;
  };
  const Step steps[] = {
      {"\xA1\r", "\xE0\xB8\x81\r"},       // a CR that may start a CR LF is stored as CR
      {"\n", "\xE0\xB8\x81\n"},           // ... and gives way to the LF
      {"x\x1A", "\xE0\xB8\x81\nx"},       // a final 0x1A is not stored
      {"y", "\xE0\xB8\x81\nx\x1Ay"},      // ... until something follows it
  };
  for (const Step& s : steps) {
    ASSERT_EQ(dos.Write(h, Bytes(s.write)), int(s.write.size()));
    EXPECT_EQ(GetHost("c/NEW.TXT"), s.stored) << "before the close";
  }
  EXPECT_EQ(dos.Close(h), 0);
}

TEST_F(Utf8Drive, OtherFilesAreSeenAsTheyAre) {
  const std::string kaset = "\xA1\xDD\xFE\r\n";  // ก with MAI HAN-AKAT and ฃ in the Kaset code
  PutHost("c/TIS.TXT", kTisThai);
  PutHost("c/LETTER.CKU", kaset);
  PutHost("c/DATA.BIN", std::string("\x00\xFF\x80", 3));
  Dos dos = MakeDos();
  EXPECT_EQ(ReadAll(dos, "TIS.TXT"), kTisThai);
  EXPECT_EQ(ReadAll(dos, "LETTER.CKU"), kaset);
  EXPECT_EQ(ReadAll(dos, "DATA.BIN"), std::string("\x00\xFF\x80", 3));
  // What the program writes is stored as UTF-8 text when it can be...
  Save(dos, kTisThai + "\x1A", 5120, "TIS.TVK");
  EXPECT_EQ(GetHost("c/TIS.TVK"), kUtf8Thai);
  // ... and as written, whole, when it cannot (here in its second load), so
  // it reads back as it was.
  Save(dos, "abc\r\n" + kaset + "\x1A", 5, "LETTER.TVK");
  EXPECT_EQ(GetHost("c/LETTER.TVK"), "abc\r\n" + kaset + "\x1A");
  EXPECT_EQ(ReadAll(dos, "LETTER.TVK"), "abc\r\n" + kaset + "\x1A");
  // A drive that is not marked sees UTF-8 as bytes.
  PutHost("d/THAI.TXT", kUtf8Thai);
  EXPECT_EQ(ReadAll(dos, "D:THAI.TXT"), kUtf8Thai);
}

// Today's UTF-8: each character TIS-620 lacks is kept at a free byte of the
// file's own table (code page 874's bytes for its characters, 0x8B for the
// zero width space, the next free one for the rest) and an unedited save
// gives back the file's bytes.
TEST_F(Utf8Drive, CharactersTis620LacksAreKeptAndWrittenBack) {
  const std::string zwsp = "\xE2\x80\x8B", ellipsis = "\xE2\x80\xA6", eacute = "\xC3\xA9", euro = "\xE2\x82\xAC";
  const std::string thai = "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2";  // ภาษา: \xC0\xD2\xC9\xD2
  struct Case {
    const char* name;
    std::string stored, seen;
  };
  const Case cases[] = {
      {"a zero width space between Thai words", thai + zwsp + thai + "\n", "\xC0\xD2\xC9\xD2\x8B\xC0\xD2\xC9\xD2\r\n"},
      {"curly quotes, an ellipsis, a bullet and dashes",
       "\xE2\x80\x9C" "a\xE2\x80\x9D \xE2\x80\x98" "b\xE2\x80\x99" + ellipsis + "\xE2\x80\xA2\xE2\x80\x93\xE2\x80\x94\n",
       "\x93" "a\x94 \x91" "b\x92\x85\x95\x96\x97\r\n"},
      {"e-acute, the euro, an emoji, in order of meeting", "caf" + eacute + " 5" + euro + " \xF0\x9F\x98\x80" + eacute,
       "caf\x81 5\x80 \x82\x81"},
      {"a C1 control the file holds keeps its byte", ellipsis + "\xC2\x85" + ellipsis, "\x81\x85\x81"},
      {"a soft end", "a" + eacute + "\nb\xC2\x8D\nc", "a\x81\r\nb\x8D\nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutHost("c/TODAY.TXT", c.stored);
    Dos dos = MakeDos();
    const std::string seen = ReadAll(dos, "TODAY.TXT");
    EXPECT_EQ(seen, c.seen);
    Save(dos, seen + "\x1A", 7, "TODAY.TVK");
    EXPECT_EQ(GetHost("c/TODAY.TVK"), c.stored);
  }
}

// A file made anew takes the table of the file read last; another document
// read in between has its own. A TIS-620 document from Windows saved here
// keeps code page 874's characters.
TEST_F(Utf8Drive, AFileMadeAnewTakesTheTableOfTheFileReadLast) {
  PutHost("c/FIRST.TXT", "\xC3\xA9\n");              // é at 0x81
  PutHost("c/SECOND.TXT", "\xC3\xBC\xC3\xA9\n");     // ü at 0x81, é at 0x82
  PutHost("c/CP874.TXT", "\x93\xA1\x94\x85\r\n");    // “ก”… in code page 874
  Dos dos = MakeDos();
  EXPECT_EQ(ReadAll(dos, "FIRST.TXT"), "\x81\r\n");
  EXPECT_EQ(ReadAll(dos, "SECOND.TXT"), "\x81\x82\r\n");
  Save(dos, "\x82\x81\r\n\x1A", 5120, "SECOND.TVK");
  EXPECT_EQ(GetHost("c/SECOND.TVK"), "\xC3\xA9\xC3\xBC\n");
  EXPECT_EQ(ReadAll(dos, "CP874.TXT"), "\x93\xA1\x94\x85\r\n");
  Save(dos, "\x93\xA1\x94\x85\r\n\x1A", 5120, "CP874.TVK");
  EXPECT_EQ(GetHost("c/CP874.TVK"), "\xE2\x80\x9C\xE0\xB8\x81\xE2\x80\x9D\xE2\x80\xA6\n");
  // A word of the document stored in PERSDICT keeps its character there.
  EXPECT_EQ(ReadAll(dos, "FIRST.TXT"), "\x81\r\n");
  const int words = dos.FOpen("PERSDICT", "a+");
  ASSERT_GT(words, 0);
  ASSERT_GE(dos.FPuts("caf\x81\n", words), 0);
  EXPECT_EQ(dos.FClose(words), 0);
  EXPECT_EQ(GetHost("c/PERSDICT"), "caf\xC3\xA9\n");
}

// Only more distinct characters than free bytes make a file unreadable: it
// opens, every read fails, and the character that found no byte is named
// with its line; nothing of the file is changed.
TEST_F(Utf8Drive, MoreCharactersThanRoomAreRefusedWhole) {
  auto latin = [](int from, int count) {  // U+0100 and on, two bytes each
    std::string s;
    for (int cp = from; cp < from + count; ++cp) s += {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
    return s;
  };
  struct Case {
    const char* name;
    std::string stored;
    std::optional<Dos::TextRefusal> refusal;
  };
  const Case cases[] = {
      {"28 characters fit", "a\n" + latin(0x100, 28) + "\n", std::nullopt},
      {"with code page 874's ten besides", latin(0x100, 28) + "\xE2\x80\x8B\xE2\x80\xA6\xE2\x80\x94\xE2\x82\xAC",
       std::nullopt},
      {"a 29th is refused", "a\nb\r\nc\rd" + latin(0x100, 28) + "\n" + latin(0x100, 29), Dos::TextRefusal{0x11C, 5}},
      {"a C1 control takes a byte", "\xC2\x81" + latin(0x100, 28), Dos::TextRefusal{0x11B, 1}},
      {"an ellipsis whose byte is the file's own control", "\xC2\x85" + latin(0x100, 28) + "\xE2\x80\xA6",
       Dos::TextRefusal{0x2026, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutHost("c/MANY.TXT", c.stored);
    Dos dos = MakeDos();
    const int h = dos.Open("MANY.TXT", Dos::Access::Read);
    ASSERT_GE(h, 5) << "it opens, so the program can tell why it cannot be read";
    std::vector<uint8_t> buffer(1000);
    const std::optional<Dos::TextRefusal> r = dos.Refusal(h);
    ASSERT_EQ(r.has_value(), c.refusal.has_value());
    if (r) {
      EXPECT_EQ(r->character, c.refusal->character);
      EXPECT_EQ(r->line, c.refusal->line);
      EXPECT_EQ(dos.Read(h, buffer), -1);
      EXPECT_EQ(dos.error(), kDosReadFault);
      EXPECT_EQ(dos.Open("MANY.TXT", Dos::Access::ReadWrite), -1);
      EXPECT_EQ(dos.error(), kDosAccessDenied);
    } else {
      EXPECT_GT(dos.Read(h, buffer), 0);
    }
    EXPECT_EQ(dos.Close(h), 0);
    EXPECT_EQ(GetHost("c/MANY.TXT"), c.stored);
  }
}

// A PERSDICT in UTF-8 with more characters TIS-620 lacks than room for
// them (Latin words of many languages stored through speller-check) is a
// list of words, not a document: a text stream reads it all the same, a
// character that found no byte as '?', and appends to it in UTF-8, on a
// drive marked for UTF-8 (C:) and on one that is not (D:). Refused, it
// kept the editor from starting at all.
TEST_F(Utf8Drive, APersdictWithMoreCharactersThanRoomIsReadAndAppendedTo) {
  std::string stored = " ";
  for (int cp = 0x100; cp < 0x100 + 30; ++cp) stored += {'w', char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F)), '\n'};
  for (const char* drive : {"c", "d"}) {
    SCOPED_TRACE(drive);
    PutHost(std::string(drive) + "/PERSDICT", stored);
    Dos dos = MakeDos();
    const std::string path = std::string(drive) + ":PERSDICT";
    const int words = dos.FOpen(path, "a+");
    ASSERT_GT(words, 0);
    ASSERT_GE(dos.FPuts("\xA1\n", words), 0);
    EXPECT_EQ(dos.FClose(words), 0);
    EXPECT_EQ(GetHost(std::string(drive) + "/PERSDICT"), stored + "\xE0\xB8\x81\n");
    const int reader = dos.FOpen(path, "r");
    ASSERT_GT(reader, 0);
    std::string read;
    for (int c; (c = dos.FGetC(reader)) >= 0;) read += char(c);
    EXPECT_FALSE(dos.FError(reader));
    dos.FClose(reader);
    // The first 28 take the free bytes; the last two read as '?'.
    ASSERT_EQ(read.size(), 1 + 30 * 3 + 2u);
    EXPECT_EQ(read.substr(read.size() - 8), "w?\nw?\n\xA1\n");
  }
}

// PERSDICT on such a drive: created and appended to as Linux text, each
// word in the file once its line end is written.
TEST_F(Utf8Drive, PersdictIsAppendedToAsTextLineByLine) {
  Dos dos = MakeDos();
  const int created = dos.FOpen("PERSDICT", "w");
  ASSERT_GT(created, 0);
  dos.FPutC(' ', created);
  ASSERT_EQ(dos.FClose(created), 0);
  const int words = dos.FOpen("persdict", "a+");
  ASSERT_GT(words, 0);
  ASSERT_GE(dos.FPuts("\xA1\xA2\n", words), 0);
  EXPECT_EQ(GetHost("c/PERSDICT"), " \xE0\xB8\x81\xE0\xB8\x82\n") << "before the close";
  ASSERT_GE(dos.FPuts("\xA4\n", words), 0);
  EXPECT_EQ(dos.FClose(words), 0);
  EXPECT_EQ(GetHost("c/PERSDICT"), " \xE0\xB8\x81\xE0\xB8\x82\n\xE0\xB8\x84\n");

  // An existing one written elsewhere, with CR LF ends and a final 0x1A:
  // the 0x1A goes, the rest stays as it was, the new word follows as text
  // with the file's own line end.
  PutHost("c/PERSDICT", " \xE0\xB8\x81\r\n\x1A");
  const int more = dos.FOpen("persdict", "a+");
  ASSERT_GT(more, 0);
  ASSERT_GE(dos.FPuts("\xA4\n", more), 0);
  EXPECT_EQ(dos.FClose(more), 0);
  EXPECT_EQ(GetHost("c/PERSDICT"), " \xE0\xB8\x81\r\n\xE0\xB8\x84\r\n");

  // A word UTF-8 text cannot hold is not written into it half converted.
  const int bad = dos.FOpen("persdict", "a+");
  ASSERT_GT(bad, 0);
  dos.FPuts("\xFC\n", bad);
  EXPECT_TRUE(dos.FError(bad));
  EXPECT_EQ(dos.FClose(bad), -1);
  EXPECT_EQ(GetHost("c/PERSDICT"), " \xE0\xB8\x81\r\n\xE0\xB8\x84\r\n");
}

// On any drive: a text stream's line is in the host file once its end is
// written, and a handle's write as soon as the call returns.
TEST_F(DosTest, WritesReachTheHostFileWithoutAClose) {
  Dos dos = MakeDos();
  const int s = dos.FOpen("PERSDICT", "a+");
  ASSERT_GT(s, 0);
  dos.FPuts("word", s);
  EXPECT_EQ(GetHost("c/PERSDICT"), "") << "a line is written at its end";
  dos.FPutC('\n', s);
  EXPECT_EQ(GetHost("c/PERSDICT"), "word\r\n");
  const int h = dos.Create("OUT.BIN");
  ASSERT_GE(h, 5);
  ASSERT_EQ(dos.Write(h, Bytes("abc")), 3);
  EXPECT_EQ(GetHost("c/OUT.BIN"), "abc");
  dos.Close(h);
  dos.FClose(s);
}

}  // namespace
}  // namespace speller
