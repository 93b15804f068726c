// Three writers store words in one PERSDICT at the same time, as a user's
// two editors and Emacs do: the VGA editor and the Hercules editor (F4 on
// each line of a document) and speller-check -a (*word, then #, as Emacs
// sends them), each its own words: on a TIS-620 drive with no PERSDICT at
// the start (all three make it), on a UTF-8 drive with the folder's own in
// UTF-8, and with the folder's own in UTF-8 while the Hercules editor sees
// the folder as a drive not marked for UTF-8 (a user's editor started
// without SPELLER_UTF8 beside the desktop's). Every word must be in the
// file once and whole, and the file in one code with its one kind of line
// end.
// SPELLER_RACE_WORDS sets the words of each writer (40 here;
// scripts/fault_injection.py runs it with 300).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "editor_process.h"

namespace speller::test {
namespace {

// The TIS-620 bytes of a writer's n-th word: two Thai letters and a number.
std::string Word(const std::string& letters, int n) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", n);
  return letters + digits;
}

// TIS-620 text in UTF-8 (the Thai block is TIS-620 shifted).
std::string Utf8(const std::string& tis) {
  std::string out;
  for (unsigned char b : tis) {
    if (b < 0x80) {
      out += char(b);
      continue;
    }
    const unsigned cp = 0x0E01 + (b - 0xA1);
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
  return out;
}

bool ValidUtf8WithThai(const std::string& s) {
  bool thai = false;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b != 0xE0 || i + 2 >= s.size() || (s[i + 1] & 0xC0) != 0x80 || (s[i + 2] & 0xC0) != 0x80) return false;
    thai = true;
    i += 3;
  }
  return thai;
}

// The file's words in TIS-620, once it is known to be in one code.
std::vector<std::string> WordsOf(const std::string& file, bool utf8) {
  std::string tis;
  for (size_t i = 0; i < file.size(); ++i) {
    const unsigned char b = file[i];
    if (utf8 && b == 0xE0) {
      const unsigned cp = ((b & 0x0F) << 12) | ((file[i + 1] & 0x3F) << 6) | (file[i + 2] & 0x3F);
      tis += char(0xA1 + (cp - 0x0E01));
      i += 2;
    } else {
      tis += char(b);
    }
  }
  std::istringstream in(tis);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST_F(EditorProcess, ThreeWritersStoringAtOnceLoseNoWordAndKeepOneCode) {
  const char* given = std::getenv("SPELLER_RACE_WORDS");
  const int n = given ? std::atoi(given) : 40;
  ASSERT_GT(n, 0);
  const std::string vgaLetters = "\xA1\xA2", hercLetters = "\xA4\xA7", checkLetters = "\xA8\xA9";  // กข คง จฉ
  struct Case {
    const char* name;
    bool utf8;     // the drive is marked for UTF-8, and the folder's own PERSDICT is UTF-8
    bool hercTis;  // but not for the Hercules editor, whose document is TIS-620
  };
  for (const Case& c : {Case{"race_tis", false, false}, Case{"race_utf8", true, false},
                        Case{"race_mixed", true, true}}) {
    SCOPED_TRACE(c.name);
    const bool utf8 = c.utf8;
    const std::string folder = EditorFolder(c.name);
    fs::copy_file(EditorExecutable("speller-herc"), folder + "/prog/speller-herc");
    PutDataFiles(folder);
    std::map<std::string, int> expected;
    const std::string seed = "\xA1\xC3\xD8\xA7\xE0\xB7\xBE";  // กรุงเทพ
    if (utf8) {
      WriteHostFile(folder + "/PERSDICT", " " + Utf8(seed) + "\n");
      ++expected[seed];
    }
    std::string check;
    for (const auto& [program, letters] : {std::pair{"vga", vgaLetters}, std::pair{"herc", hercLetters}}) {
      std::string doc, keys = "text DOC" + std::string(program) + ".TXT\nkey Enter\n";
      const bool docUtf8 = utf8 && !(c.hercTis && std::string(program) == "herc");
      for (int i = 0; i < n; ++i) {
        const std::string w = Word(letters, i);
        ++expected[w];
        doc += docUtf8 ? Utf8(w) + "\n" : w + "\r\n";
        // F4 on the line's five cells; the cursor goes past them, and
        // back to the next line's start.
        keys += "key F4\nkey Right\nkey Right\nkey Right\nkey Right\nkey Enter\nkey Down\n";
        for (int k = 0; k < 5; ++k) keys += "key Left\n";
      }
      WriteHostFile(folder + "/DOC" + program + ".TXT", doc);
      WriteHostFile(folder + "/" + program + ".key", keys + "key Alt-X\nkey Esc\n");
    }
    for (int i = 0; i < n; ++i) {
      const std::string w = Word(checkLetters, i);
      ++expected[w];
      check += "*" + Utf8(w) + "\n#\n";
    }
    WriteHostFile(folder + "/check.in", check);
    const std::string env = "XDG_DATA_HOME='" + folder + "' SPELLER_ENGLISH=off SPELLER_HOST=script" +
                            std::string(utf8 ? " SPELLER_UTF8=1" : "");
    auto editor = [&](const std::string& program) {
      const std::string drive = c.hercTis && program == "herc" ? " SPELLER_UTF8=0" : "";
      return "{ env " + env + drive + " SPELLER_SCRIPT=" + program + ".key prog/speller-" + program + " >" +
             program + ".out 2>" + program + ".err; echo $? >" + program + ".status; } & ";
    };
    const std::string cmd = "cd '" + folder + "' && ( " + editor("vga") + editor("herc") + "{ env " + env + " " +
                            SPELLER_BUILD_DIR "/speller-check -a -d " SPELLER_BUILD_DIR
                            "/Varnix.DCT <check.in >check.out 2>check.err; echo $? >check.status; } & wait )";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* writer : {"vga", "herc", "check"})
      EXPECT_EQ(ReadHostFile(folder + "/" + writer + ".status"), "0\n")
          << writer << ": " << ReadHostFile(folder + "/" + writer + ".err");
    const std::string file = ReadHostFile(folder + "/" + (utf8 ? "PERSDICT" : kUserPersdict));
    // One code: UTF-8 with LF only, or TIS-620 with CR LF only.
    const bool inUtf8 = ValidUtf8WithThai(file);
    size_t lf = 0, crlf = 0;
    for (size_t i = 0; i < file.size(); ++i)
      if (file[i] == '\n') ++(i > 0 && file[i - 1] == '\r' ? crlf : lf);
    if (inUtf8) EXPECT_EQ(crlf, 0u) << "UTF-8 with CR LF lines among its LF ones";
    else EXPECT_EQ(lf, 0u) << "TIS-620 with LF lines among its CR LF ones";
    EXPECT_EQ(file.find('\x1A'), std::string::npos);
    std::map<std::string, int> found;
    for (const std::string& w : WordsOf(file, inUtf8)) ++found[w];
    size_t lost = 0;
    for (const auto& [w, count] : expected) lost += found.count(w) ? 0 : 1;
    EXPECT_EQ(lost, 0u) << "of " << expected.size() << " words";
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace speller::test
