// The editor as a Linux desktop meets it: SIGTERM and SIGHUP end it by its
// own path, a word stored with F4 survives the process being killed, the
// window host ends on SIGTERM without the audio library's noise, and a drive
// marked for UTF-8 opens today's Thai text files and saves them back.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "editor_process.h"
#include "screen_check.h"

namespace speller::test {
namespace {

constexpr const char* kWaitLong = "wait 1000000\n";  // hours of virtual time: only a signal ends it

TEST_F(EditorProcess, WordStoredWithF4SurvivesAForcedEnd) {
  const std::string folder = EditorFolder("f4_killed");
  PutDataFiles(folder);
  WriteHostFile(folder + "/DOC.TXT", "\xA1\xA2\xA3\r\n");
  // F4, two cells, Enter; the snapshot shows the program is back at its keys
  // with the word stored. Then it is killed: nothing of it can run again.
  auto e = StartEditorIn(folder, std::string("text DOC.TXT\nkey Enter\nkey F4\nkey Right\nkey Enter\nsnap stored\n") +
                                     kWaitLong);
  ASSERT_TRUE(e->WaitForFile("stored.png")) << ReadHostFile(folder + "/stderr.txt");
  e->Signal(SIGKILL);
  EXPECT_EQ(e->Finish(), -1) << "ended by the signal";
  EXPECT_EQ(ReadHostFile(folder + "/" + kUserPersdict), " \xA1\xA2\r\n");
}

TEST_F(EditorProcess, SigtermAndSighupEndTheRunAtTheLoadFileScreen) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const std::string folder = EditorFolder(std::string("signal_") + std::to_string(signal));
    PutDataFiles(folder);
    auto e = StartEditorIn(folder, std::string("snap prompt\n") + kWaitLong);
    ASSERT_TRUE(e->WaitForFile("prompt.png"));
    e->Signal(signal);
    EXPECT_EQ(e->Finish(), 0) << ReadHostFile(folder + "/stderr.txt");
    EXPECT_EQ(ReadHostFile(folder + "/stdout.txt"), "");
  }
}

// With a changed document the first SIGTERM opens the quit prompt; one that
// comes while it asks answers it as Enter: the work is saved, then the run
// ends. The signal is sent until the process is gone, so the test does not
// depend on when the prompt appears.
TEST_F(EditorProcess, SigtermWithAChangedDocumentSavesItBeforeTheEnd) {
  const std::string folder = EditorFolder("signal_changed");
  PutDataFiles(folder);
  WriteHostFile(folder + "/DOC.TXT", "abc\r\n");
  auto e = StartEditorIn(folder, std::string("text DOC.TXT\nkey Enter\nkey F10\ntext x\nsnap typed\n") + kWaitLong);
  ASSERT_TRUE(e->WaitForFile("typed.png"));
  std::optional<int> status;
  for (int i = 0; i < 60 && !status; ++i) {
    e->Signal(SIGTERM);
    status = e->Ended(1);
  }
  EXPECT_EQ(status, std::optional<int>(0)) << ReadHostFile(folder + "/stderr.txt");
  EXPECT_EQ(ReadHostFile(folder + "/DOC.TVK"), "xabc\r\n\x1A");
  EXPECT_EQ(ReadHostFile(folder + "/DOC.TXT"), "abc\r\n");
}

// The window host on SDL's dummy video driver, with whatever sound the
// machine has: SIGTERM ends it at the Load File screen, and standard error
// holds at most the one line that says tones are not played.
TEST_F(EditorProcess, WindowHostEndsOnSigtermAndSaysAtMostOneLine) {
  const std::string folder = EditorFolder("window_host");
  PutDataFiles(folder);
  auto e = StartEditorIn(folder, "", "SPELLER_HOST=window SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER");
  // The window host has no snapshots: the program is waiting at its prompt
  // once PERSDICT exists and a moment has passed.
  ASSERT_TRUE(e->WaitForFile(kUserPersdict));
  usleep(500000);
  std::optional<int> status;
  for (int i = 0; i < 30 && !status; ++i) {
    e->Signal(SIGTERM);
    status = e->Ended(1);
  }
  EXPECT_EQ(status, std::optional<int>(0));
  const std::string err = ReadHostFile(folder + "/stderr.txt");
  EXPECT_EQ(err.find("ALSA"), std::string::npos) << err;
  std::istringstream lines(err);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    ++n;
    EXPECT_EQ(line, "speller: no sound device; tones are not played");
  }
  EXPECT_LE(n, 1) << err;
}

// สวัสดี ครับ / ภาษาไทย in UTF-8 with LF ends, and in TIS-620.
const std::string kUtf8Thai =
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5 "
    "\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A\n"
    "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2\n";
const std::string kTisThai = "\xCA\xC7\xD1\xCA\xB4\xD5 \xA4\xC3\xD1\xBA\r\n\xC0\xD2\xC9\xD2\xE4\xB7\xC2\r\n";

TEST_F(EditorProcess, Utf8DriveOpensThaiTextAndSavesItBackByteForByte) {
  const std::string folder = EditorFolder("utf8_round_trip");
  PutDataFiles(folder);
  WriteHostFile(folder + "/THAI.TXT", kUtf8Thai);
  const std::string demo = ReadHostFile(SPELLER_SOURCE_DIR "/demo/CYCLING.TXT");
  ASSERT_FALSE(demo.empty());
  WriteHostFile(folder + "/CYCLING.TXT", demo);
  WriteHostFile(folder + "/TIS.TXT", kTisThai);
  // Each opened, shown (the first cell checked against the font), saved
  // unchanged and left; then a word is stored.
  const EditorRun r = RunEditorIn(folder,
                                  "text THAI.TXT\nkey Enter\nsnap thai\nkey F2\nkey Alt-X\n"
                                  "text CYCLING.TXT\nkey Enter\nkey F2\nkey Alt-X\n"
                                  "text TIS.TXT\nkey Enter\nsnap tis\nkey F2\nkey F4\nkey Enter\nkey Alt-X\n"
                                  "key Esc\n",
                                  "SPELLER_UTF8=1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.File("THAI.TVK"), kUtf8Thai);
  EXPECT_EQ(r.File("CYCLING.TVK"), demo);
  // A TIS-620 file is not UTF-8: seen as its bytes, and written as Linux text.
  EXPECT_EQ(r.File("TIS.TVK"), kUtf8Thai);
  EXPECT_EQ(r.File("TIS.TXT"), kTisThai);
  // PERSDICT on the drive is Linux text too: the stored cell ส in UTF-8.
  EXPECT_EQ(r.File(kUserPersdict), " \xE0\xB8\xAA\n");
  // The UTF-8 file shows exactly as its TIS-620 form does (the cursor's
  // cell left out: it blinks).
  const Screen thai = Screen::OfPng(folder + "/thai.png"), tis = Screen::OfPng(folder + "/tis.png");
  ASSERT_FALSE(thai.empty());
  ASSERT_FALSE(tis.empty());
  EXPECT_EQ(DifferentPixels(thai, tis, WindowRowY(1), WindowRowY(3) - 1, Rect{16, 44, 23, 63}), 0);
  EXPECT_GT(DifferentPixels(thai, Screen{640, 480, std::vector<uint8_t>(640 * 480, 1)}, WindowRowY(1),
                            WindowRowY(3) - 1),
            100)
      << "the rows hold text";
}

// Everyday UTF-8 with characters TIS-620 lacks (a zero width space between
// Thai words, curly quotes, an ellipsis, é, the euro, an emoji) opens, and
// F2 gives back its bytes; only a file with more of them than free bytes is
// refused, with its own box.
TEST_F(EditorProcess, Utf8DriveOpensTodaysTextAndRefusesOnlyOneWithoutRoom) {
  const std::string folder = EditorFolder("utf8_today");
  PutDataFiles(folder);
  const std::string today =
      "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE2\x80\x8B\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2 "
      "\xE2\x80\x9C" "caf\xC3\xA9\xE2\x80\x9D \xE2\x80\xA6 5\xE2\x82\xAC \xF0\x9F\x98\x80\n";
  std::string many = "a\n";
  for (int cp = 0x100; cp < 0x100 + 29; ++cp) many += {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
  WriteHostFile(folder + "/TODAY.TXT", today);
  WriteHostFile(folder + "/MANY.TXT", many);
  const EditorRun r = RunEditorIn(folder,
                                  "text TODAY.TXT\nkey Enter\nkey F2\nkey Alt-X\n"
                                  "text MANY.TXT\nkey Enter\nsnap box\nkey Esc\nkey Esc\n",
                                  "SPELLER_UTF8=1");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.File("TODAY.TVK"), today);
  const Screen box = Screen::OfPng(folder + "/box.png");
  ASSERT_FALSE(box.empty());
  EXPECT_EQ(box.At(110, 160), 6) << "the box of a file with too many characters";
  EXPECT_EQ(r.File("MANY.TXT"), many);
  EXPECT_FALSE(fs::exists(folder + "/MANY.TVK"));
}

}  // namespace
}  // namespace speller::test
