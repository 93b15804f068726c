// Saving: the bytes written for a document read from disk, NAME.TVK beside
// the source, the Kaset code for a converted document, and failed saves that
// leave every file and the document as they were.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <optional>

#include "files/kaset_conversion.h"
#include "files/document_name.h"
#include "files/text_file.h"
#include "text/cursor_movement.h"
#include "text/editing.h"
#include "files_fixture.h"

namespace speller::test {
namespace {

struct SaveCase {
  const char* name;
  Bytes input;
  Bytes saved;
};

TEST(SaveDocument, WritesTheDocumentedBytes) {
  const Bytes big = Bytes(6000, 'q');  // crosses a buffer load as a saved line
  const std::vector<SaveCase> cases = {
      {"empty file", "", "\x1a"},
      {"line ends become two bytes", "a\rb\r\nc\x8d" "d\x8d\r\ne\x8d\r" "f", "a\r\nb\r\nc\x8d\nd\x8d\ne\x8d\nf\x1a"},
      {"the last line gets no line end", "abc\r\n", "abc\r\n\x1a"},
      {"a soft-ended last line neither", "abc\x8d\n", "abc\x8d\n\x1a"},
      {"tail without a second 0x1A", "abc\x1ajunk", "abc\x1ajunk"},
      {"tail with a second 0x1A", "abc\x1ajunk\x1a", "abc\x1ajunk"},
      {"a zero byte ends a line", Bytes("ab\0cd\r\nx", 8), "ab\r\nx\x1a"},
      {"lines across buffer loads", Bytes(5000, 'p') + "\r\n" + Bytes(4000, 'q') + "\r\n",
       Bytes(5000, 'p') + "\r\n" + Bytes(4000, 'q') + "\r\n\x1a"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilesFixture f;
    ASSERT_EQ(Load(f, "c/DOC.TXT", "C:\\DOC.TXT", c.input), 1);
    f.p.editor.modified = 1;
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
    EXPECT_EQ(f.Get("c/DOC.TVK"), c.saved);
    EXPECT_EQ(f.Get("c/DOC.TXT"), c.input) << "the source is never written";
    EXPECT_EQ(f.p.editor.modified, 0);
    EXPECT_STREQ(f.p.editor.path.data(), "C:\\DOC.TVK");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Host("c")), {}), 2) << "a file left behind";
  }
}

// A file that ended with a line end keeps one when text is typed into its
// empty last line (End, Enter, a word, F2), and a new, empty file gets one;
// a file that ended without one stays so.
TEST(SaveDocument, TheFinalLineEndStaysAfterTheLastLineIsTyped) {
  struct Case {
    const char* name;
    bool utf8;  // C: holds UTF-8 text
    Bytes input;
    bool enter;  // End, then Enter before typing
    int backspaces;
    Bytes typed, saved;
  };
  const Case cases[] = {
      {"LF file: End, Enter, a word", true, "a\nb\n", true, 0, "word", "a\nb\n\nword\n"},
      {"LF file: a word on the empty last line", true, "a\n", false, 0, "x", "a\nx\n"},
      {"no final line end", true, "a", false, 0, "x", "ax"},
      {"an empty file", true, "", false, 0, "hi", "hi\n"},
      {"DOS text", false, "a\r\n", false, 0, "x", "a\r\nx\r\n\x1a"},
      {"the empty last line joined to the one above", false, "a\r\nb\r\n", false, 1, "", "a\r\nb\r\n\x1a"},
      {"a soft end before the last line", false, "a\x8d\n", false, 0, "x", "a\x8d\nx\r\n\x1a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesFixture f(Build::Vga, c.utf8);
    ASSERT_EQ(Load(f, "c/DOC.TXT", "C:\\DOC.TXT", c.input), 1);
    EditorState& e = f.p.editor;
    DocumentEnd(e);
    LineEnd(e);
    if (c.enter) {
      ASSERT_EQ(BreakLine(e, f.p.pc.heap(), BreakKind::Hard), EditOutcome::Done);
    }
    for (int i = 0; i < c.backspaces; ++i) ASSERT_EQ(Backspace(e, f.p.pc.heap()), EditOutcome::Done);
    for (char ch : c.typed) ASSERT_EQ(InsertChar(e, f.p.pc.heap(), uint8_t(ch)), EditOutcome::Done);
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
    EXPECT_EQ(f.Get("c/DOC.TVK"), c.saved);
  }
}

TEST(SaveDocument, NamesAndSecondSaves) {
  FilesFixture f;
  std::filesystem::create_directories(f.Host("d/LETTERS"));
  ASSERT_EQ(Load(f, "d/LETTERS/NOTE", "d:\\letters\\note", "one"), 1);
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  EXPECT_EQ(f.Get("d/LETTERS/NOTE.TVK"), "one\x1a");
  // A second save writes the same file again, over the first.
  f.First()->text[0] = 'O';
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  EXPECT_EQ(f.Get("d/LETTERS/NOTE.TVK"), "One\x1a");
  EXPECT_STREQ(f.p.editor.path.data(), "D:\\LETTERS\\NOTE.TVK");
}

// A file that happens to have the temporary name is never touched.
TEST(SaveDocument, LeavesAFileWithTheTemporaryNameAlone) {
  FilesFixture f;
  f.Put("c/DOC.$$$", "mine");
  ASSERT_EQ(Load(f, "c/DOC.TXT", "C:\\DOC.TXT", "text"), 1);
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  EXPECT_EQ(f.Get("c/DOC.$$$"), "mine");
  EXPECT_EQ(f.Get("c/DOC.TVK"), "text\x1a");
}

// A disk that fills up: host writes past the limit fail (EFBIG) even for
// root; the signal the kernel would send is ignored while the limit holds.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

// Each failure shows message 3 and changes no file. The tests run as root,
// for whom the host's permissions stop nothing, so the failures are made with
// what DOS itself refuses: a target with the read-only attribute (no owner
// write bit), a target that is a folder, a drive whose folder has gone
// (drive not ready) between reading and saving; and with a disk that fills
// up in the middle of the document, where writing over the old NAME.TVK
// would have lost it.
TEST(SaveDocument, AFailedSaveChangesNoFile) {
  enum Kind { kReadOnlyTarget, kFolderTarget, kDriveGone, kDiskFull };
  for (Kind kind : {kReadOnlyTarget, kFolderTarget, kDriveGone, kDiskFull}) {
    SCOPED_TRACE(kind);
    FilesFixture f;
    ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "new text\r\n" + Bytes(4000, 'n') + "\r\n" + Bytes(4000, 'm')), 1);
    std::optional<FileSizeLimit> limit;
    if (kind == kDiskFull) {
      f.Put("d/DOC.TVK", "previous");
      limit.emplace(6000);
    } else if (kind == kReadOnlyTarget) {
      f.Put("d/DOC.TVK", "previous");
      ::chmod(f.Host("d/DOC.TVK").c_str(), 0444);
    } else if (kind == kFolderTarget) {
      std::filesystem::create_directories(f.Host("d/DOC.TVK"));
    } else {
      std::filesystem::remove_all(f.Host("d"));
    }
    const auto before = kind == kDriveGone ? 0 : std::distance(std::filesystem::directory_iterator(f.Host("d")), {});
    f.p.editor.modified = 1;
    f.Type({kEsc});
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 0);
    limit.reset();
    EXPECT_TRUE(f.typist.keys.empty()) << "no error box waited for Esc";
    EXPECT_EQ(f.machine.vga().Pixel(170, 185), 4) << "the error box";
    EXPECT_EQ(f.p.editor.modified, 1);
    EXPECT_EQ(f.Texts(), (std::vector<Bytes>{"new text", Bytes(4000, 'n'), Bytes(4000, 'm')}));
    if (kind == kDriveGone) {
      EXPECT_FALSE(f.Exists("d"));
      continue;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Host("d")), {}), before) << "a file left behind";
    EXPECT_EQ(f.Get("d/DOC.TXT"), "new text\r\n" + Bytes(4000, 'n') + "\r\n" + Bytes(4000, 'm'));
    if (kind == kReadOnlyTarget || kind == kDiskFull) {
      EXPECT_EQ(f.Get("d/DOC.TVK"), "previous");
    }
    if (kind == kFolderTarget) {
      EXPECT_TRUE(std::filesystem::is_directory(f.Host("d/DOC.TVK")));
    }
  }
}

TEST(ConvertFromKaset, ConvertsOnceAndSavesInTheKasetCode) {
  FilesFixture f;
  // Kaset 0xA3 is TIS-620 0xA4; Kaset 0x80 and 0xF0 are both the digit zero
  // 0xF0, which goes back as 0x80. The tail stays as read.
  const Bytes kaset = "\xA3\x80\xF0" "abc\r\n\xC5\xB0\x1a\xF0tail";
  ASSERT_EQ(Load(f, "c/KASET.TXT", "C:\\KASET.TXT", kaset), 1);
  ConvertFromKaset(f.p.console);
  EXPECT_EQ(f.p.editor.kasetConverted, 1);
  EXPECT_EQ(f.Texts(), (std::vector<Bytes>{"\xA4\xF0\xF0" "abc", "\xC8\xB2"}));
  EXPECT_EQ(f.p.editor.modified, 0) << "converting is no edit";
  // A second F9 shows the refusal and changes nothing.
  f.Type({Ascii('x'), kEsc});
  ConvertFromKaset(f.p.console);
  EXPECT_TRUE(f.typist.keys.empty());
  EXPECT_EQ(f.Texts(), (std::vector<Bytes>{"\xA4\xF0\xF0" "abc", "\xC8\xB2"}));
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  EXPECT_EQ(f.Get("c/KASET.TVK"), "\xA3\x80\x80" "abc\r\n\xC5\xB0\x1a\xF0tail");
}

TEST(ConvertFromKaset, AnEmptyDocumentCountsOneLine) {
  FilesFixture f;
  ASSERT_EQ(Load(f, "c/E.TXT", "C:\\E.TXT", ""), 1);
  ConvertFromKaset(f.p.console);
  EXPECT_EQ(f.p.editor.kasetConverted, 1);
  EXPECT_EQ(f.Texts(), std::vector<Bytes>{""});
}

}  // namespace
}  // namespace speller::test
