// The toku and totis converters on a drive mapped to a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/code_converter.h"
#include "platform/dos.h"

namespace speller {
namespace {

namespace fs = std::filesystem;

class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of the run's own: other runs of the suite go on at the same
    // time. A table test calls SetUp again for each case: a new folder each.
    if (!dir_.empty()) fs::remove_all(dir_);
    std::string made = (fs::temp_directory_path() / "conv-XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    dir_ = made;
    std::string error;
    auto map = MakeDriveMap("D=" + dir_.string(), &error);
    ASSERT_TRUE(map) << error;
    dos_ = std::make_unique<Dos>(*map);
    dos_->SetEcho(false);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::vector<uint8_t> Get(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int Run(const ConverterKind& kind, std::vector<std::string> args) {
    return RunConverter(*dos_, args, kind);
  }
  size_t Files() { return size_t(std::distance(fs::directory_iterator(dir_), {})); }

  fs::path dir_;
  std::unique_ptr<Dos> dos_;
};

TEST_F(ConverterTest, RefusalsGiveTheirMessageAndCode1) {
  Put("LONGNAME.TXT", {'a'});
  Put("DONE.CKU", {0xA4});
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"no argument", {}, "\n File name to be read is missing!\nusage: toku FILE\n"},
      {"two arguments", {"D:\\A.TXT", "D:\\B.TXT"}, "\n File name to be read is missing!\nusage: toku FILE\n"},
      {"an option toku does not have", {"--utf8", "D:\\LONGNAME.TXT"}, "toku: unknown option --utf8\nusage: toku FILE\n"},
      {"missing input", {"D:\\NOSUCH.TXT"}, "I can't open D:\\NOSUCH.TXT\n"},
      // 20 characters before the first '.' do not fit the name buffer (DOS
      // itself reads the long name as LONGNAME.TXT).
      {"stem too long", {"D:\\LONGNAMEIJKLMNOPQ.TXT"}, "cannot write 1st file D:\\LONGNAMEIJKLMNOPQ.CKU\n"},
      {"output is the input", {"D:\\DONE.CKU"}, "cannot write 1st file D:\\DONE.CKU\n"},
      {"output is the input, other case", {"d:\\done.cku"}, "cannot write 1st file d:\\done.CKU\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    Put("LONGNAME.TXT", {'a'});
    Put("DONE.CKU", {0xA4});
    EXPECT_EQ(Run(TokuKind(), c.args), 1) << c.what;
    EXPECT_EQ(dos_->stdoutText(), c.message) << c.what;
    EXPECT_EQ(Files(), 2u) << c.what << ": no file may be created";
    EXPECT_EQ(Get("DONE.CKU"), std::vector<uint8_t>{0xA4}) << c.what << ": input untouched";
  }
}

// An output name that is another name of the input: creating the output
// would empty the input before a byte of it was read.
TEST_F(ConverterTest, AnOutputThatLeadsToTheInputIsRefused) {
  struct Case {
    const char* what;
    bool toku;
    bool hardLink;
  };
  const Case cases[] = {
      {"toku, symbolic link", true, false},
      {"toku, hard link", true, true},
      {"totis, symbolic link", false, false},
      {"totis, hard link", false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string output = c.toku ? "VICTIM.CKU" : "VICTIM.CST";
    Put("VICTIM.TXT", {0xA4, 'a'});
    if (c.hardLink) fs::create_hard_link(dir_ / "VICTIM.TXT", dir_ / output);
    else fs::create_symlink("VICTIM.TXT", dir_ / output);
    EXPECT_EQ(Run(c.toku ? TokuKind() : TotisKind(), {"D:\\VICTIM.TXT"}), 1) << c.what;
    EXPECT_EQ(dos_->stdoutText(), "cannot write 1st file D:\\" + output + "\n") << c.what;
    EXPECT_EQ(Get("VICTIM.TXT"), (std::vector<uint8_t>{0xA4, 'a'})) << c.what << ": input untouched";
  }
}

TEST_F(ConverterTest, LongStemBeforeTheFirstDotIsRefused) {
  std::string stem19 = "D:\\ABCDEFGHIJKLMNOP";  // 19 characters before the '.'
  EXPECT_EQ(ConverterOutputName(stem19 + ".TXT", ".CKU"), stem19 + ".CKU");
  EXPECT_EQ(ConverterOutputName(stem19 + "Q.TXT", ".CKU"), "");
}

TEST_F(ConverterTest, OutputNameIsCutAtTheFirstDot) {
  EXPECT_EQ(ConverterOutputName("A:\\DOCS\\LETTER.TXT", ".CKU"), "A:\\DOCS\\LETTER.CKU");
  EXPECT_EQ(ConverterOutputName("LETTER", ".CST"), "LETTER.CST");
  EXPECT_EQ(ConverterOutputName("..\\LETTER.TXT", ".CKU"), ".CKU");
}

TEST_F(ConverterTest, ConvertsEveryByteAndKeepsTheLength) {
  Put("IN.TXT", {0x80, 0x81, 0x89, 0x41, 0x0D, 0x0A, 0x1A, 0xA3, 0x00, 0xFF});
  ASSERT_EQ(Run(TotisKind(), {"D:\\IN.TXT"}), 0) << dos_->stdoutText();
  EXPECT_EQ(Get("IN.CST"),
            (std::vector<uint8_t>{0xF0, 0xF1, 0xF9, 0x41, 0x0D, 0x0A, 0x1A, 0xA4, 0x00, 0xA3}));

  Put("TH.TXT", {0xA4, 0xF0, 0x0D, 0x0A, 0x1A, 'x'});
  ASSERT_EQ(Run(TokuKind(), {"D:\\TH.TXT"}), 0);
  EXPECT_EQ(Get("TH.CKU"), (std::vector<uint8_t>{0xA3, 0x80, 0x0D, 0x0A, 0x1A, 'x'}));
  EXPECT_EQ(dos_->stdoutText(), "");
}

TEST_F(ConverterTest, EmptyInputGivesEmptyOutputAndNameWithoutExtension) {
  Put("LETTER", {});
  ASSERT_EQ(Run(TokuKind(), {"D:\\LETTER"}), 0);
  EXPECT_TRUE(fs::exists(dir_ / "LETTER.CKU"));
  EXPECT_TRUE(Get("LETTER.CKU").empty());
}

TEST_F(ConverterTest, OutputThatCannotBeCreated) {
  Put("IN.TXT", {'a'});
  fs::create_directory(dir_ / "IN.CST");  // a folder where the output would go
  EXPECT_EQ(Run(TotisKind(), {"D:\\IN.TXT"}), 1);
  EXPECT_EQ(dos_->stdoutText(), "cannot write 1st file D:\\IN.CST\n");
  EXPECT_EQ(Get("IN.TXT"), std::vector<uint8_t>{'a'});
}

// A converted copy of a private document is private too: a new output
// takes the input's permissions (the umask would make it 0644), an output
// that is there keeps its own.
TEST_F(ConverterTest, ANewOutputTakesThePermissionsOfItsInput) {
  struct Case {
    fs::perms input;
    int output;  // -1: none yet
    fs::perms after;
  };
  using P = fs::perms;
  const Case cases[] = {
      {P::owner_read | P::owner_write, -1, P::owner_read | P::owner_write},
      {P::owner_read | P::owner_write | P::group_read, -1, P::owner_read | P::owner_write | P::group_read},
      {P::owner_read | P::owner_write | P::group_read | P::others_read, 0600, P::owner_read | P::owner_write},
  };
  const mode_t umaskBefore = ::umask(022);
  for (const Case& c : cases) {
    SetUp();
    Put("DOC.TXT", {'a'});
    fs::permissions(dir_ / "DOC.TXT", c.input);
    if (c.output >= 0) {
      Put("DOC.CKU", {'b'});
      fs::permissions(dir_ / "DOC.CKU", fs::perms(c.output));
    }
    ASSERT_EQ(Run(TokuKind(), {"D:\\DOC.TXT"}), 0) << dos_->stdoutText();
    EXPECT_EQ(Get("DOC.CKU"), std::vector<uint8_t>{'a'});
    EXPECT_EQ(fs::status(dir_ / "DOC.CKU").permissions(), c.after) << int(c.input);
  }
  ::umask(umaskBefore);
}

// The tables are not inverses: these bytes do not survive totis(toku(x)).
TEST_F(ConverterTest, RoundTripOverAllBytes) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
  Put("ALL.TXT", all);
  ASSERT_EQ(Run(TokuKind(), {"D:\\ALL.TXT"}), 0);
  ASSERT_EQ(Run(TotisKind(), {"D:\\ALL.CKU"}), 0);
  std::vector<uint8_t> back = Get("ALL.CST");
  ASSERT_EQ(back.size(), 256u);
  std::vector<int> lost;
  for (int i = 0; i < 256; ++i)
    if (back[i] != i) lost.push_back(i);
  // TIS-620 bytes 0x80-0x89 share the Kaset digits with the Thai digits;
  // the others have no place of their own in the Kaset code.
  std::vector<int> expected = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x97, 0x9C,
                               0x9D, 0x9E, 0x9F, 0xA3, 0xA5, 0xC6, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
  EXPECT_EQ(lost, expected);
  EXPECT_EQ(back[0x80], 0xF0);  // Thai digit zero
  for (int i = 0; i < 0x80; ++i) EXPECT_EQ(back[i], i);
}

TEST_F(ConverterTest, HelpGivesTheUsageAndEndsWith0) {
  for (const ConverterKind& kind : {TokuKind(), TotisKind()}) {
    SetUp();
    EXPECT_EQ(Run(kind, {"--help"}), 0) << kind.name;
    const std::string usage = kind.toKaset ? "usage: toku FILE\n" : "usage: totis [--utf8] FILE\n";
    EXPECT_TRUE(dos_->stdoutText().starts_with(usage)) << dos_->stdoutText();
    EXPECT_EQ(Files(), 0u) << "--help is no file name";
  }
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// toku reads UTF-8 text as its characters, so the Kaset file is the one
// the TIS-620 text gives, and totis --utf8 gives the UTF-8 text back with
// its line ends; what the codes cannot hold is counted on standard error.
TEST_F(ConverterTest, Utf8TextGoesToKasetAndComesBackWithUtf8) {
  const std::string thai = "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2 \xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2";  // ภาษา ไทย
  const std::vector<uint8_t> tis = {0xC0, 0xD2, 0xC9, 0xD2, ' ', 0xE4, 0xB7, 0xC2};
  const std::string khoKhuat = "\xE0\xB8\x83", baht = "\xE0\xB8\xBF";  // ฃ ฿, no Kaset byte of their own
  struct Case {
    const char* what;
    std::string utf8;
    std::string expectedBack;  // totis --utf8 of toku's output
    std::string notes;         // toku's standard error
  } cases[] = {
      {"Thai with LF line ends", thai + "\n" + thai + "\n", thai + "\n" + thai + "\n", ""},
      {"CR LF and a final 0x1A", thai + "\r\n\x1A", thai + "\r\n\x1A", ""},
      {"a byte-order mark is no character", "\xEF\xBB\xBF" + thai, thai, ""},
      {"characters TIS-620 lacks", thai + " \xE2\x80\x9Cq\xE2\x80\x9D", thai + " ?q?",
       "toku: D:\\U.TXT: 2 characters with no TIS-620 byte were written as '?'\n"},
      {"the last character cut in half", thai + thai + thai + "\xE0\xB8", thai + thai + thai + "?",
       "toku: D:\\U.TXT: 1 stretch of bytes that are not UTF-8 was written as '?'\n"},
      {"characters that share a Kaset byte", khoKhuat + baht + thai, "\xE0\xB8\x82\xE0\xB9\x87" + thai,
       "toku: D:\\U.TXT: 2 characters share their Kaset byte with another one, which totis gives back "
       "(see toku(1))\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    Put("U.TXT", Bytes(c.utf8));
    ASSERT_EQ(Run(TokuKind(), {"D:\\U.TXT"}), 0) << c.what;
    EXPECT_EQ(dos_->stderrText(), c.notes) << c.what;
    ASSERT_EQ(Run(TotisKind(), {"--utf8", "D:\\U.CKU"}), 0) << c.what;
    EXPECT_EQ(Get("U.CST"), Bytes(c.expectedBack)) << c.what;
  }
  // The same text in TIS-620 makes the same Kaset file.
  SetUp();
  Put("U.TXT", Bytes(thai));
  Put("T.TXT", tis);
  ASSERT_EQ(Run(TokuKind(), {"D:\\U.TXT"}), 0);
  ASSERT_EQ(Run(TokuKind(), {"D:\\T.TXT"}), 0);
  EXPECT_EQ(Get("U.CKU"), Get("T.CKU"));
  ASSERT_EQ(Run(TotisKind(), {"D:\\T.CKU"}), 0);
  EXPECT_EQ(Get("T.CST"), tis) << "without --utf8 totis writes TIS-620";
}

// TIS-620 text is bad UTF-8 nearly everywhere, even where two of its bytes
// happen to make a UTF-8 character (ร before a consonant): toku reads it as
// TIS-620.
TEST_F(ConverterTest, Tis620TextIsNeverTakenForUtf8) {
  const std::vector<uint8_t> rot = {0xC3, 0xB6, ' ', 0xE4, 0xBB, 0xC1, 0xD2};  // รถ ไปมา
  EXPECT_FALSE(ReadsAsUtf8(rot));
  // A UTF-8 line with one stray byte is still UTF-8, to toku as to
  // speller-check.
  const std::string stray = "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2 "
                            "\xE0\xB8\x82\xE0\xB8\xAD\xE0\xB8\x9A\xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x99\n\xE9\n";
  EXPECT_TRUE(ReadsAsUtf8(std::vector<uint8_t>(stray.begin(), stray.end())));
  Put("T.TXT", rot);
  ASSERT_EQ(Run(TokuKind(), {"D:\\T.TXT"}), 0);
  ConversionLosses none;
  EXPECT_EQ(Get("T.CKU"), ToKasetBytes(rot, none));
  ASSERT_EQ(Run(TotisKind(), {"D:\\T.CKU"}), 0);
  EXPECT_EQ(Get("T.CST"), rot);
}

}  // namespace
}  // namespace speller
