// The editor opened on a file from outside (a terminal, a file manager
// through the desktop entry's %f): the file's folder becomes the current
// folder and its name is typed at the Load File screen, so the document is
// open when the script's first key comes, and F2 saves beside it. Both
// builds; a folder opens the Load File screen there; a name that is not
// there is the program's to answer; the options and bad command lines.
#include <gtest/gtest.h>

#include "editor_process.h"

namespace speller::test {
namespace {

constexpr const char* kText = "abc\r\n";
constexpr const char* kSaved = "abc\r\n\x1A";

TEST_F(EditorProcess, AFileArgumentOpensTheFileInItsFolder) {
  struct Case {
    const char* name;
    std::string program;   // the command line, from the run's folder
    std::string file;      // the host file made for it, under the run's folder
    std::string script;    // the keys after the start
    std::string saved;     // where F2 writes, under the run's folder
  };
  const std::string save = "key F2\nkey Alt-X\nkey Esc\n";
  const Case cases[] = {
      {"an 8.3 name in a folder", "speller-vga docs/DOC.TXT", "docs/DOC.TXT", save, "docs/DOC.TVK"},
      {"the Hercules build", "speller-herc docs/DOC.TXT", "docs/DOC.TXT", save, "docs/DOC.TVK"},
      {"a lower-case name", "speller-vga docs/letter.txt", "docs/letter.txt", save, "docs/LETTER.TVK"},
      {"a folder with a space", "speller-vga 'my docs/DOC.TXT'", "my docs/DOC.TXT", save, "my docs/DOC.TVK"},
      // บันทึก.txt: its TIS-620 bytes make a DOS name, typed as they are.
      {"a Thai name", "speller-vga docs/\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81.txt",
       "docs/\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81.txt", save,
       "docs/\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81.TVK"},
      {"a folder: the Load File screen there", "speller-vga docs", "docs/DOC.TXT",
       "text DOC.TXT\nkey Enter\n" + save, "docs/DOC.TVK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string program = c.program.substr(0, c.program.find(' '));
    const std::string folder = EditorFolder(c.name, program);
    PutDataFiles(folder + "/prog");
    fs::create_directories(fs::path(folder + "/" + c.file).parent_path());
    WriteHostFile(folder + "/" + c.file, kText);
    const EditorRun r = RunEditorIn(folder, c.script, "", c.program);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.File(c.saved), kSaved);
    EXPECT_EQ(r.File(c.file), kText) << "the file that was read is never touched";
  }
}

// A long host name reaches the program by its DOS name (its alias); F2
// writes NAME.TVK under the long name's base, beside it, and nothing else.
TEST_F(EditorProcess, AFileWithALongNameOpensByItsDosName) {
  const std::string folder = EditorFolder("long name");
  PutDataFiles(folder + "/prog");
  fs::create_directories(folder + "/docs");
  WriteHostFile(folder + "/docs/longname-thai-notes.txt", kText);
  const EditorRun r = RunEditorIn(folder, "key F2\nkey Alt-X\nkey Esc\n", "", "speller-vga docs/longname-thai-notes.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.File("docs/longname-thai-notes.TVK"), kSaved);
  int saved = 0;
  for (const auto& e : fs::directory_iterator(folder + "/docs")) saved += e.path().extension() == ".TVK";
  EXPECT_EQ(saved, 1);
}

TEST_F(EditorProcess, CommandLinesTheEditorRefusesOrAnswersAtOnce) {
  struct Case {
    const char* name;
    std::string program;
    int status;
    std::string out, err;  // a part of each
  };
  const Case cases[] = {
      {"--version", "speller-vga --version", 0, "speller-vga (Tarnvalesk) ", ""},
      {"--help", "speller-vga --help", 0, "Usage: speller-vga [FILE]", ""},
      {"an unknown option", "speller-vga --bogus", 125, "", "unknown option '--bogus'"},
      {"two files", "speller-vga A.TXT B.TXT", 125, "", "one file at a time"},
      {"a folder that is not there", "speller-vga nofolder/A.TXT", 125, "", "no such folder"},
      // The program answers a name that opens nothing as a typed one: here
      // the close request of the script ends it.
      {"a file that is not there", "speller-vga NOSUCH.TXT", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = EditorFolder(c.name);
    PutDataFiles(folder + "/prog");
    const EditorRun r = RunEditorIn(folder, "close\n", "", c.program);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder + "/NOSUCH.TVK"));
  }
}

}  // namespace
}  // namespace speller::test
