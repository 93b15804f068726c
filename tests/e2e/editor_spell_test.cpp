// F5 on the script host: the built editor opens a small document with two
// misspelt words, highlights the first with the misspelled-word dialog below
// it, goes on to the second after Space and announces the end after the next;
// in both display builds.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "editor_process.h"
#include "screen_check.h"

namespace speller::test {
namespace {

// Pixels of the 20 lines of text column col that differ between a and b.
int CellDifference(const Screen& a, const Screen& b, int y, int col) {
  int n = 0;
  for (int line = y; line < y + 20; ++line)
    for (int x = 8 * col; x < 8 * col + 8; ++x) n += a.At(x, line) != b.At(x, line);
  return n;
}

int PixelsOf(const Screen& s, int y0, int y1, int x0, int x1, uint8_t colour) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += s.At(x, y) == colour;
  return n;
}

TEST_F(EditorProcess, F5HighlightsEachWrongWordAndSpaceMovesOn) {
  const std::string folder = EditorFolder("spell_f5");
  PutDataFiles(folder);
  // กินข้าว โอกาศ ดี ขอบคุน: the dictionary has no โอกาศ (for โอกาส) and no
  // ขอบคุน (for ขอบคุณ); the matcher leaves the last letter of each.
  WriteHostFile(folder + "/NOTE.TXT",
                "\xA1\xD4\xB9\xA2\xE9\xD2\xC7 \xE2\xCD\xA1\xD2\xC8 \xB4\xD5 \xA2\xCD\xBA\xA4\xD8\xB9\r\n");
  const EditorRun r = RunEditorIn(folder,
                                  "text NOTE.TXT\nkey Enter\nsnap before\nkey F5\nsnap first\n"
                                  "key Space\nsnap second\nkey Space\nsnap end\nkey Enter\n"
                                  "key Alt-X\nkey Esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Screen before = Screen::OfPng(folder + "/before.png"), first = Screen::OfPng(folder + "/first.png"),
               second = Screen::OfPng(folder + "/second.png"), end = Screen::OfPng(folder + "/end.png");
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(end.empty());
  const int y = WindowRowY(1);
  // ศ is cell 11 of the line (text column 12), น cell 19 (column 20).
  EXPECT_GT(CellDifference(before, first, y, 12), 0) << "ศ is highlighted";
  EXPECT_EQ(CellDifference(before, first, y, 11), 0) << "the cell before it is not";
  EXPECT_EQ(CellDifference(before, first, y, 20), 0);
  EXPECT_EQ(CellDifference(before, second, y, 12), 0) << "after Space the first highlight is gone";
  EXPECT_GT(CellDifference(before, second, y, 20), 0) << "and น is highlighted";
  // The dialog below row 1 (lines 73 to 130), in its fill colour.
  for (const Screen* s : {&first, &second}) {
    EXPECT_GT(PixelsOf(*s, 73, 131, 16, 624, 3), 608 * 58 / 2);
    EXPECT_EQ(PixelsOf(*s, 273, 331, 16, 624, 3), 0);
  }
  EXPECT_EQ(PixelsOf(end, 73, 131, 16, 624, 3), 0) << "no dialog at the end";
  EXPECT_GT(PixelsOf(end, 140, 200, 200, 410, 9), 60 * 210 / 2) << "the end-of-document box";
  const std::string tones = r.File("tones.txt");
  EXPECT_EQ(TonesOf(tones, 440, 75), 2) << "one beep for each dialog";
  EXPECT_EQ(TonesOf(tones, 880, 150), 1);
  EXPECT_EQ(TonesOf(tones, 784, 75), 1);
}

// The same document in speller-herc: the window's first cell is text column
// 6, the dialog's picture stands below row 1 from line 87 over columns 5 to
// 83, and the end box is the lit area from line 101.
TEST_F(EditorProcess, F5OnTheHerculesCardHighlightsFromColumn6) {
  if (!fs::exists(EditorExecutable("speller-herc"))) GTEST_SKIP() << "speller-herc not built";
  const std::string folder = EditorFolder("spell_f5_herc", "speller-herc");
  PutDataFiles(folder);
  WriteHostFile(folder + "/NOTE.TXT",
                "\xA1\xD4\xB9\xA2\xE9\xD2\xC7 \xE2\xCD\xA1\xD2\xC8 \xB4\xD5 \xA2\xCD\xBA\xA4\xD8\xB9\r\n");
  const EditorRun r = RunEditorIn(folder,
                                  "text NOTE.TXT\nkey Enter\nsnap before\nkey F5\nsnap first\n"
                                  "key Space\nsnap second\nkey Space\nsnap end\nkey Enter\n"
                                  "key Alt-X\nkey Esc\n",
                                  "", "speller-herc");
  ASSERT_EQ(r.status, 0) << r.err;
  const Screen before = Screen::OfPng(folder + "/before.png"), first = Screen::OfPng(folder + "/first.png"),
               second = Screen::OfPng(folder + "/second.png"), end = Screen::OfPng(folder + "/end.png");
  ASSERT_EQ(before.width, 720);
  ASSERT_EQ(end.width, 720);
  constexpr int y = 44, lit = 15;
  // ศ is cell 11 (text column 16), น cell 19 (column 24); a highlighted cell
  // has every pixel the other way round.
  EXPECT_EQ(CellDifference(before, first, y, 16), 160) << "ศ is highlighted";
  EXPECT_EQ(CellDifference(before, first, y, 15), 0) << "the cell before it is not";
  EXPECT_EQ(CellDifference(before, first, y, 24), 0);
  EXPECT_EQ(CellDifference(before, second, y, 16), 0) << "after Space the first highlight is gone";
  EXPECT_EQ(CellDifference(before, second, y, 24), 160) << "and น is highlighted";
  for (const Screen* s : {&first, &second}) {
    EXPECT_GT(PixelsOf(*s, 87, 137, 40, 672, lit), 632 * 50 / 2) << "the dialog below row 1";
    EXPECT_EQ(PixelsOf(*s, 287, 337, 40, 672, lit), PixelsOf(before, 287, 337, 40, 672, lit));
  }
  // Left of the progress box (from x 225) the dialog's place is the window again.
  EXPECT_EQ(PixelsOf(end, 87, 137, 40, 225, lit), PixelsOf(before, 87, 137, 40, 225, lit))
      << "no dialog at the end";
  EXPECT_GT(PixelsOf(end, 101, 159, 227, 493, lit), 266 * 58 / 2) << "the end-of-document box";
  const std::string tones = r.File("tones.txt");
  EXPECT_EQ(TonesOf(tones, 440, 75), 2) << "one beep for each dialog";
  EXPECT_EQ(TonesOf(tones, 880, 150), 1);
  EXPECT_EQ(TonesOf(tones, 784, 75), 1);
}

}  // namespace
}  // namespace speller::test
