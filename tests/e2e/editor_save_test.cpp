// Saving in the editor process when the host holds the files small: a limit
// on file sizes is a full disk to the program, so F2 shows its cannot-write
// box and the editor goes on; the process is never killed in the middle of a
// save, and no temporary file stays behind.
#include <gtest/gtest.h>

#include <csignal>

#include "editor_process.h"
#include "screen_check.h"

namespace speller::test {
namespace {

TEST_F(EditorProcess, AFileSizeLimitFailsTheSaveWithItsBoxAndTheEditorGoesOn) {
  const std::string folder = EditorFolder("size_limit");
  PutDataFiles(folder);
  std::string doc;
  while (doc.size() < 20000) doc += std::string(70, 'a') + "\r\n";
  WriteHostFile(folder + "/DOC.TXT", doc);
  WriteHostFile(folder + "/DOC.TVK", "previous");
  // The editor must start with the signal's own action, as it does from a
  // shell: what this test process does with it would be inherited.
  const auto handler = std::signal(SIGXFSZ, SIG_DFL);
  // dash counts 512-byte blocks: no file may grow past 12 KB.
  const EditorRun r = RunEditorIn(folder, "text doc.txt\nkey Enter\nkey F2\nsnap box\nkey Esc\nkey Alt-X\nkey Esc\n",
                                  "", "speller-vga", "ulimit -f 24");
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(r.status, 0) << "the run ended with status 0 after Esc at the prompt, not by a signal";
  const Screen box = Screen::OfPng(folder + "/box.png");
  ASSERT_FALSE(box.empty()) << "the editor was still running after F2";
  EXPECT_EQ(box.At(170, 185), 4) << "the cannot-write box";
  EXPECT_EQ(r.File("DOC.TVK"), "previous");
  EXPECT_EQ(r.File("DOC.TXT"), doc);
  for (const auto& e : fs::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().find('$'), std::string::npos) << e.path() << " left behind";
}

}  // namespace
}  // namespace speller::test
