// speller-check as a process: what editors and scripts meet. Emacs as
// Debian ships it (emacs-nox), with ispell-program-name set to
// speller-check, marks the wrong words of a Thai and English buffer with
// flyspell-buffer (which, on a buffer of more than 1000 characters, runs -l
// and then asks -a about each word it lists) and walks them with
// ispell-region; bad input ends with a status and never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "check/text_codes.h"

namespace speller {
namespace {

namespace fs = std::filesystem;

const std::string kTool = SPELLER_BUILD_DIR "/speller-check";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct Folder {
  Folder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // A folder of its own: other runs of the suite may go on at the same time.
    path = (fs::temp_directory_path() / (std::string("speller-check-") + info->name() + "-XXXXXX")).string();
    if (!mkdtemp(path.data())) ADD_FAILURE() << "no scratch folder " << path;
  }
  ~Folder() {
    if (!testing::Test::HasFailure()) fs::remove_all(path);
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A buffer of more than 1000 characters: correct Thai and English (with
// an apostrophe and an accent), and six wrong tokens, each once, one of
// them an unspaced run with a wrong letter in its middle.
std::string EmacsBuffer() {
  std::string text = "ฉันไป ประเทส เมื่อวาน กับ wrold friends, doesn't she? naïve résumé\n";
  const char* clean[] = {"สวัสดีครับ", "กินข้าว", "hello", "เรียนหนังสือ", "market", "ประเทศไทย", "ทุกวัน", "the"};
  for (int i = 0; i < 80; ++i) text += std::string(clean[i % 8]) + (i % 9 == 8 ? "\n" : " ");
  text += "\nอาหาร อรอย มาก และ ขอบคุน helllo\n";
  return text;
}

const char kSetup[] = R"((setq ispell-program-name (getenv "SPELLER_CHECK"))
(setq ispell-local-dictionary-alist
      '(("thai" "[A-Za-z\u00c0-\u00d6\u00d8-\u00f6\u00f8-\u024f\u0300-\u036f\u1e00-\u1eff\u0e01-\u0e3a\u0e40-\u0e4e]"
         "[^A-Za-z\u00c0-\u00d6\u00d8-\u00f6\u00f8-\u024f\u0300-\u036f\u1e00-\u1eff\u0e01-\u0e3a\u0e40-\u0e4e]"
         "['\u2019]" nil ("-d" "th" "--english" "/usr/share/hunspell/en_US") nil utf-8)))
(setq ispell-dictionary "thai")
(setq ispell-personal-dictionary (expand-file-name "PERSDICT"))
(find-file "doc.txt")
)";

bool HaveEmacs() { return Shell("command -v emacs >/dev/null 2>&1") == 0; }

TEST(SpellerCheckInEmacs, FlyspellBufferMarksTheWrongTokens) {
  if (!HaveEmacs()) GTEST_SKIP() << "emacs is not installed (scripts/setup.sh installs emacs-nox)";
  Folder f;
  Write(f / "doc.txt", EmacsBuffer());
  ASSERT_GT(EmacsBuffer().size(), 1000u);
  Write(f / "run.el", std::string(kSetup) + R"(
(flyspell-buffer)
(let (marked)
  (dolist (o (overlays-in (point-min) (point-max)))
    (when (eq (overlay-get o 'face) 'flyspell-incorrect)
      (push (cons (overlay-start o) (buffer-substring-no-properties (overlay-start o) (overlay-end o))) marked)))
  (with-temp-file "marks.txt"
    (dolist (m (sort marked (lambda (a b) (< (car a) (car b))))) (insert (cdr m) "\n"))))
)");
  const int status = Shell("cd '" + f.path + "' && SPELLER_CHECK='" + kTool +
                           "' timeout 120 emacs -Q --batch -l run.el >emacs.txt 2>&1");
  ASSERT_EQ(status, 0) << Read(f / "emacs.txt");
  EXPECT_EQ(Read(f / "marks.txt"), "ประเทส\nwrold\nnaïve\nrésumé\nอรอย\nขอบคุน\nhelllo\n")
      << Read(f / "emacs.txt");
}

TEST(SpellerCheckInEmacs, IspellRegionFindsEachWrongTokenAndReplacesIt) {
  if (!HaveEmacs()) GTEST_SKIP() << "emacs is not installed (scripts/setup.sh installs emacs-nox)";
  Folder f;
  // Each Thai word that grows when mended is followed by more words on its
  // line: ispell.el re-sends the end of a line when a replacement there
  // adds a combining mark (it does so with Hunspell's Thai dictionary too).
  Write(f / "doc.txt", "ฉันไป ประเทส กับ wrold และ อรอยมาก ครับ\nhello ขอบคุน, it doesn't\nserve the café\n");
  // The user's part of the session: the first choice is taken for every
  // word Ispell offers, and each offer is written down.
  Write(f / "run.el", std::string(kSetup) + R"(
(require 'ispell)
(setq offers nil)
(defun ispell-command-loop (miss guess word start end)
  (push (format "%s %s" word (car miss)) offers)
  (car miss))
(ispell-region (point-min) (point-max))
(with-temp-file "offers.txt" (dolist (o (reverse offers)) (insert o "\n")))
(write-region (point-min) (point-max) "after.txt")
)");
  const int status = Shell("cd '" + f.path + "' && SPELLER_CHECK='" + kTool +
                           "' timeout 120 emacs -Q --batch -l run.el >emacs.txt 2>&1");
  ASSERT_EQ(status, 0) << Read(f / "emacs.txt");
  EXPECT_EQ(Read(f / "offers.txt"), "ประเทส ประเทศ\nwrold world\nอรอยมาก อร่อยมาก\nขอบคุน ขอบคุณ\ncafé cafe\n")
      << Read(f / "emacs.txt");
  EXPECT_EQ(Read(f / "after.txt"),
            "ฉันไป ประเทศ กับ world และ อร่อยมาก ครับ\nhello ขอบคุณ, it doesn't\nserve the cafe\n");
}

// The examples of the README's speller-check section: each "$ COMMAND"
// line is run in the source folder (with the built speller-check and no
// personal dictionary) and gives the lines shown below it. A line ending in
// "..." stands for a line that begins so, a line "..." for any lines left.
TEST(SpellerCheckProcess, TheReadmeExamplesHold) {
  Folder f;
  const std::string readme = Read(SPELLER_SOURCE_DIR "/README.md");
  const size_t section = readme.find("\n## speller-check\n");
  ASSERT_NE(section, std::string::npos);
  std::istringstream lines(readme.substr(section + 1, readme.find("\n## ", section + 1) - section));
  struct Example {
    std::string command;
    std::vector<std::string> shown;
  };
  std::vector<Example> examples;
  bool inBlock = false;
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("    $ ", 0) == 0) {
      examples.push_back({l.substr(6), {}});
      inBlock = true;
    } else if (inBlock && l.rfind("    ", 0) == 0) {
      examples.back().shown.push_back(l.substr(4));
    } else {
      inBlock = false;
    }
  }
  ASSERT_GE(examples.size(), 4u);
  for (const Example& e : examples) {
    SCOPED_TRACE(e.command);
    std::string command = e.command;
    for (size_t at; (at = command.find("build/speller-check")) != std::string::npos;)
      command.replace(at, 19, "'" + kTool + "'");
    Write(f / "example.sh", "cd '" SPELLER_SOURCE_DIR "' && " + command + "\n");
    Shell("XDG_DATA_HOME='" + f.path + "' HOME='" + f.path + "' SPELLER_ENGLISH=/usr/share/hunspell/en_US sh '" +
          (f / "example.sh") + "' >'" + (f / "out.txt") + "' 2>&1");
    std::vector<std::string> got;
    std::istringstream out(Read(f / "out.txt"));
    for (std::string l; std::getline(out, l);) got.push_back(l);
    size_t i = 0;
    for (const std::string& shown : e.shown) {
      if (shown == "...") {
        i = got.size();
        break;
      }
      ASSERT_LT(i, got.size()) << "missing: " << shown;
      if (shown.size() > 3 && shown.ends_with("...")) {
        EXPECT_EQ(got[i].substr(0, shown.size() - 3), shown.substr(0, shown.size() - 3));
      } else {
        EXPECT_EQ(got[i], shown);
      }
      ++i;
    }
    EXPECT_EQ(i, got.size()) << "more lines than the README shows";
  }
}

TEST(SpellerCheckProcess, BadInputEndsWithAStatusAndNeverACrash) {
  Folder f;
  std::mt19937 rng(7);
  std::string binary(1 << 20, '\0');
  for (char& c : binary) c = char(rng());
  Write(f / "binary.bin", binary);
  std::string nul = "hello";
  nul += '\0';
  nul += "wrold\n";
  Write(f / "nul.txt", nul);
  Write(f / "ok.txt", "hello wrold\n");
  // A line of a million characters whose first piece ends at a space.
  std::string million;
  for (int i = 0; i < 131072; ++i) million += "ภาษาไทย ";
  Write(f / "million.txt", million + "\n");
  const std::string tool = "timeout 120 '" + kTool + "' --english /usr/share/hunspell/en_US ";
  struct Case {
    const char* name;
    std::string command;
    int status;
    std::string err;  // what standard error holds
  } cases[] = {
      {"a binary file is named and not checked", tool + "binary.bin", 2,
       "speller-check: binary.bin: a binary file (it holds NUL bytes); not checked\n"},
      {"so is a text with a NUL byte", tool + "nul.txt", 2,
       "speller-check: nul.txt: a binary file (it holds NUL bytes); not checked\n"},
      // 40 MB in one line without an end, through a pipe.
      {"a line of many megabytes", "head -c 40000000 /dev/zero | tr '\\0' 'a' | " + tool + "-l", 0, ""},
      {"a line of a million characters", tool + "million.txt", 0, ""},
      {"... listed", tool + "-l million.txt", 0, ""},
      {"a file that cannot be read", tool + "missing.txt", 2, "speller-check: missing.txt: No such file or directory\n"},
      {"a closed standard input", tool + "-l <&-", 2, "speller-check: standard input is closed\n"},
      {"-a with a file", tool + "-a ok.txt </dev/null", 2,
       "speller-check: -a reads its text from standard input; ok.txt is not read\n"},
      {"a report that cannot be written", tool + "ok.txt >/dev/full", 2,
       "speller-check: write error: No space left on device\n"},
      {"... in -l", tool + "-l ok.txt >/dev/full", 2, "speller-check: write error: No space left on device\n"},
      {"... in -a", tool + "-a <ok.txt >/dev/full", 2, "speller-check: write error: No space left on device\n"},
      {"... to a closed standard output", tool + "ok.txt >&-", 2, "speller-check: write error: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string redirect = c.command.find(">/dev/full") != std::string::npos || c.command.find(">&-") != std::string::npos
                                     ? " 2>err.txt"
                                     : " >out.txt 2>err.txt";
    EXPECT_EQ(Shell("cd '" + f.path + "' && " + c.command + redirect), c.status) << Read(f / "err.txt");
    EXPECT_EQ(Read(f / "err.txt"), c.err);
  }
}

}  // namespace
}  // namespace speller
