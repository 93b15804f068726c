// Editing as a user does it, on the script host: a document opened through
// the Load File prompt, Thai typed through the Thai layout and English after
// F10, saved with F2 as NAME.TVK; the window scrolled by holding Right; the
// low tone of a refused mark in the tone log.
#include <gtest/gtest.h>

#include <string>

#include "editor_process.h"
#include "screen_check.h"

namespace speller::test {
namespace {

class Editing : public EditorProcess {
 protected:
  // Opens NOTE.TXT (holding text) at the Load File prompt, runs the keys,
  // which end the editing, and leaves the prompt that comes back with Esc.
  EditorRun EditNote(const std::string& name, const std::string& text, const std::string& keys) {
    const std::string folder = EditorFolder(name);
    PutDataFiles(folder);
    WriteHostFile(folder + "/NOTE.TXT", text);
    return RunEditorIn(folder, "text NOTE.TXT\nkey Enter\n" + keys + "key Esc\n");
  }
};

TEST_F(Editing, ThaiAndEnglishTypedIntoANewLineAreSavedAsTis620) {
  // ฉันกินข้าวที่บ้าน, with the tone of ที่ typed before its vowel: the vowel
  // slips under the tone.
  const EditorRun r = EditNote("edit_type", "abc",
                               "key End\nkey Enter\n"
                               "thai \xE0\xB8\x89\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x81\xE0\xB8\xB4\xE0\xB8\x99"
                               "\xE0\xB8\x82\xE0\xB9\x89\xE0\xB8\xB2\xE0\xB8\xA7"
                               "\xE0\xB8\x97\xE0\xB9\x88\xE0\xB8\xB5"
                               "\xE0\xB8\x9A\xE0\xB9\x89\xE0\xB8\xB2\xE0\xB8\x99\n"
                               "key F10\nkey Space\ntext and rice\nkey F2\nkey Alt-X\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.File("NOTE.TVK"),
            "abc\r\n"
            "\xA9\xD1\xB9\xA1\xD4\xB9\xA2\xE9\xD2\xC7\xB7\xD5\xE8\xBA\xE9\xD2\xB9 and rice\x1A");
  EXPECT_EQ(r.File("NOTE.TXT"), "abc") << "the source is left as it was";
}

TEST_F(Editing, QuitPromptSavesOnEnterOnly) {
  struct Case {
    const char* name;
    const char* answer;
    bool saved;
  };
  for (const Case& c : {Case{"edit_quit_esc", "key Esc\n", false}, Case{"edit_quit_enter", "key Enter\n", true}}) {
    SCOPED_TRACE(c.name);
    const EditorRun r = EditNote(c.name, "abc", std::string("key End\ntext x\nkey Alt-X\n") + c.answer);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::exists(r.folder + "/NOTE.TVK"), c.saved);
    if (c.saved) {
      EXPECT_EQ(r.File("NOTE.TVK"), "abc\xBB\x1A");  // x through the Thai layout: ป
    }
    EXPECT_EQ(TonesOf(r.File("tones.txt"), 440, 75), 1) << "the prompt's beep";
  }
}

TEST_F(Editing, RefusedMarksSoundTheLowTone) {
  // กา่ (a tone after SARA AA), กำ้ (after SARA AM), and a tone at column 1.
  const EditorRun r = EditNote("edit_tones", "",
                               "thai \xE0\xB8\x81\xE0\xB8\xB2\xE0\xB9\x88\n"
                               "thai \xE0\xB8\x81\xE0\xB8\xB3\xE0\xB9\x89\n"
                               "key Enter\nthai \xE0\xB9\x88\nkey F2\nkey Alt-X\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.File("NOTE.TVK"), "\xA1\xD2\xA1\xD3\r\n\x1A");
  const std::string log = r.File("tones.txt");
  EXPECT_EQ(TonesOf(log, 220, 75), 2) << log;  // the one at column 1 is silent
}

TEST_F(Editing, HoldingRightScrollsTheWindowAtItsEdge) {
  std::string line;
  for (int i = 0; i < 10; ++i) line += "0123456789";
  std::string keys = "snap start\n";
  for (int i = 0; i < 74; ++i) keys += "key Right\n";
  keys += "snap edge\nkey Right\nsnap scrolled\n";
  for (int i = 0; i < 5; ++i) keys += "key Right\n";
  keys += "snap further\nkey Alt-X\n";
  const EditorRun r = EditNote("edit_scroll", line + "\r\n", keys);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::optional<GlyphFont> font = BuiltFont();
  ASSERT_TRUE(font.has_value());
  const uint8_t ink = 14;  // the window's ink: yellow, as the status numbers leave it
  const int y = WindowRowY(1);
  struct Shot {
    const char* name;
    int firstCell;  // the line's cell shown in text column 2
    const char* column;
  };
  for (const Shot& shot : {Shot{"start", 1, "1    "}, Shot{"edge", 1, "75   "}, Shot{"scrolled", 2, "76   "},
                           Shot{"further", 7, "81   "}}) {
    SCOPED_TRACE(shot.name);
    const Screen s = Screen::OfPng(r.folder + "/" + shot.name + ".png");
    ASSERT_EQ(s.width, 640);
    // Text columns 3..75 (away from the cursor, which is in 2 or 76).
    EXPECT_EQ(TextMismatch(s, *font, y, 3, line.substr(size_t(shot.firstCell), 73), ink, 1), "");
    EXPECT_EQ(TextMismatch(s, *font, 20, 52, shot.column, 14, 1), "");
    // The line goes on past the window: "+" in column 78.
    for (int g = 9; g <= 15; ++g)
      EXPECT_EQ(ByteMismatch(s, y + g + 1, 78, GlyphLine(*font, '+', g), ink, 1), "") << "marker line " << g;
  }
}

}  // namespace
}  // namespace speller::test
