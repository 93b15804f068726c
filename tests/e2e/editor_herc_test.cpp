// The Hercules build runs: on a monochrome machine it starts in the 720x348
// picture with its own title bar over the Load File screen, shows a document
// in columns 6 to 82 with its end marker in column 83, leaves it with Alt-X
// and ends with status 0 when the prompt is left with Esc.
#include <gtest/gtest.h>

#include "editor_process.h"
#include "screen_check.h"

namespace speller::test {
namespace {

constexpr uint8_t kLit = 15, kDark = 0;  // the snapshot's white and black

TEST_F(EditorProcess, HerculesBuildStartsOpensADocumentAndEnds) {
  if (!fs::exists(EditorExecutable("speller-herc"))) GTEST_SKIP() << "speller-herc not built";
  const std::string folder = EditorFolder("herc_run", "speller-herc");
  PutDataFiles(folder);
  // Two lines of Thai consonants: ก ข ค, then ง.
  WriteHostFile(folder + "/DOC.TXT", "\xA1\xA2\xA4\r\n\xA7\r\n");
  const EditorRun r = RunEditorIn(folder,
                                  "snap prompt\n"
                                  "text DOC.TXT\nkey Enter\nsnap doc\n"
                                  "key Alt-X\nsnap again\nkey Esc\n",
                                  "", "speller-herc");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::optional<GlyphFont> font = BuiltFont();
  ASSERT_TRUE(font.has_value());

  const Screen prompt = Screen::OfPng(folder + "/prompt.png");
  ASSERT_EQ(prompt.width, 720);
  ASSERT_EQ(prompt.height, 348);
  EXPECT_EQ(TitleMismatch(prompt, *font, 11, "Tarnvalesk  version", kLit), "");
  EXPECT_EQ(TitleMismatch(prompt, *font, 31, "1.04H:    12/2534", kLit), "");
  // The frame: line 17 and the right edge lit, and the line under the title.
  EXPECT_EQ(AreaMismatch(prompt, 0, 17, 719, 17, kLit), "");
  EXPECT_EQ(AreaMismatch(prompt, 719, 17, 719, 347, kLit), "");
  EXPECT_EQ(AreaMismatch(prompt, 0, 40, 719, 40, kLit), "");
  // The Load File box's title bar is dark over the hatched work area.
  EXPECT_EQ(AreaMismatch(prompt, 112, 54, 600, 54, kDark), "");

  const Screen doc = Screen::OfPng(folder + "/doc.png");
  ASSERT_EQ(doc.width, 720);
  // Row 1 at line 44: ก in column 6 holds the cursor, ข and ค follow lit on
  // dark; row 2 at line 64 holds ง in column 6.
  EXPECT_EQ(CellMismatch(doc, *font, 44, 7, 0xA2, kLit, kDark), "");
  EXPECT_EQ(CellMismatch(doc, *font, 44, 8, 0xA4, kLit, kDark), "");
  EXPECT_EQ(CellMismatch(doc, *font, 64, 6, 0xA7, kLit, kDark), "");
  EXPECT_EQ(AreaMismatch(doc, 72, 44, 8 * 83 - 1, 63, kDark), "");
  // The hard end's "<" from rows 9 to 15 of its glyph on lines 9 to 15 of column 83.
  for (int row : {44, 64})
    for (int k = 9; k <= 15; ++k) EXPECT_EQ(ByteMismatch(doc, row + k, 83, GlyphLine(*font, '<', k), kLit, kDark), "");

  // Alt-X on an unchanged document goes back to the Load File screen.
  const Screen again = Screen::OfPng(folder + "/again.png");
  EXPECT_EQ(DifferentPixels(prompt, again, 41, 347), 0);
}

}  // namespace
}  // namespace speller::test
