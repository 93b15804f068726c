// The editor runs: each start-up failure ends it with its message and status
// before the screen leaves text mode, and a normal start shows the title bar
// over the Load File screen and ends with status 0 when the prompt is left.
#include <gtest/gtest.h>

#include "editor_process.h"
#include "screen_check.h"

namespace speller::test {
namespace {

TEST_F(EditorProcess, StartUpFailuresEndWithTheirMessageAndStatus) {
  struct Case {
    const char* name;
    const char* font;      // nullptr: no file; else its bytes ("built": the built one)
    const char* dict;
    // What stands as PERSDICT in the folder: "folder" (it can be neither
    // opened nor created), "link" (a hard link to a file outside), or nothing.
    const char* persdict;
    const char* settings;
    int status;
    const char* out;       // standard output, exactly
    const char* err;       // the message on standard error (the host may add its own line)
  };
  const Case cases[] = {
      {"no_font", nullptr, "built", "", "", 1, "", "\n cannot find Kelvaron.FON\n"},
      {"short_font", "\x01\x02\x03", "built", "", "", 1, "", "\n font file, Kelvaron.FON, loading fail.\n"},
      {"no_dict", "built", nullptr, "", "", 2, "", "\n cannot find Varnix.DCT\n"},
      {"short_dict", "built", "\x10\x00\x00", "", "", 2, "", "\n font file, Varnix.DCT, loading fail.\n"},
      // A start that fails says so with its status and a line of its own.
      {"persdict", "built", "built", "folder", "", 6, "\r\nCan't open PERSDICT\r\n", ""},
      {"persdict_link", "built", "built", "link", "", 6, "\r\nCan't open PERSDICT\r\n", ""},
      {"persdict_named", "built", "built", "", "SPELLER_PERSDICT=/nonexistent/PERSDICT", 125, "",
       "SPELLER_PERSDICT='/nonexistent/PERSDICT' is not usable: its folder does not exist"},
      {"display", "built", "built", "", "SPELLER_DISPLAY_CODE=3", 3,
       "\r\n\r\nNot a standard VGA driver\r\n\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = EditorFolder(std::string("start_") + c.name);
    for (auto [name, bytes] : {std::pair{"Kelvaron.FON", c.font}, std::pair{"Varnix.DCT", c.dict}}) {
      if (!bytes) continue;
      if (std::string(bytes) == "built") fs::copy_file(std::string(SPELLER_BUILD_DIR "/") + name, folder + "/" + name);
      else WriteHostFile(folder + "/" + name, bytes);
    }
    if (std::string(c.persdict) == "folder") fs::create_directories(folder + "/PERSDICT");
    if (std::string(c.persdict) == "link") {
      WriteHostFile(root_ + "/VICTIM", "VICTIM\n");
      fs::create_hard_link(root_ + "/VICTIM", folder + "/PERSDICT");
    }
    // A snapshot would show the screen had the program reached its keys.
    const EditorRun r = RunEditorIn(folder, "snap reached\nkey Esc\n", c.settings);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder + "/reached.png")) << "the program went on to read keys";
  }
  EXPECT_EQ(ReadHostFile(root_ + "/VICTIM"), "VICTIM\n") << "nothing written through the hard link";
}

TEST_F(EditorProcess, NormalStartCreatesPersdictAndShowsTheTitleBar) {
  const std::string folder = EditorFolder("start_normal");
  PutDataFiles(folder);
  const EditorRun r = RunEditorIn(folder, "snap prompt\nkey Esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // With none in the folder, PERSDICT is the user's own, made holding one
  // space; the folder gets none.
  EXPECT_EQ(r.File(kUserPersdict), " ") << "a new PERSDICT holds one space";
  EXPECT_FALSE(fs::exists(folder + "/PERSDICT"));
  const Screen s = Screen::OfPng(folder + "/prompt.png");
  ASSERT_EQ(s.width, 640);
  const std::optional<GlyphFont> font = BuiltFont();
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(TitleMismatch(s, *font, 11, "Tarnvalesk  version", 15), "");
  EXPECT_EQ(TitleMismatch(s, *font, 31, "1.04C", 15), "");
  // The frame around the working screen: the outline from line 17 and the
  // line under the title bar, in white.
  EXPECT_EQ(AreaMismatch(s, 0, 17, 639, 17, 15), "");
  EXPECT_EQ(AreaMismatch(s, 0, 40, 7, 40, 15), "");
}

// F4 stores its word in the PERSDICT every front end finds: the file
// SPELLER_PERSDICT names (on the drive's terms: a UTF-8 drive stores it as
// UTF-8), the folder's own, or the user's own.
TEST_F(EditorProcess, F4StoresInTheNamedTheFoldersOwnOrTheUsersPersdict) {
  struct Case {
    const char* name;
    bool own;
    const char* settings;
    const char* where;  // relative to the run's folder
    const char* stored;
  };
  const Case cases[] = {
      {"user", false, "", kUserPersdict, " \xA1\xA2\r\n"},
      {"own", true, "", "PERSDICT", " \xA1\xA2\r\n"},
      {"named", true, "SPELLER_PERSDICT=words/MINE.TXT", "words/MINE.TXT", " \xA1\xA2\r\n"},
      {"named_utf8", false, "SPELLER_PERSDICT=words/MINE.TXT SPELLER_UTF8=1", "words/MINE.TXT",
       " \xE0\xB8\x81\xE0\xB8\x82\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = EditorFolder(std::string("persdict_") + c.name);
    PutDataFiles(folder);
    fs::create_directories(folder + "/words");
    if (c.own) WriteHostFile(folder + "/PERSDICT", " ");
    WriteHostFile(folder + "/DOC.TXT", "\xA1\xA2\xA3\r\n");
    const EditorRun r =
        RunEditorIn(folder, "text DOC.TXT\nkey Enter\nkey F4\nkey Right\nkey Enter\nkey Alt-X\nkey Esc\n", c.settings);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.File(c.where), c.stored);
    for (const char* other : {"PERSDICT", kUserPersdict, "words/MINE.TXT"}) {
      if (std::string(other) != c.where && !(c.own && std::string(other) == "PERSDICT")) {
        EXPECT_FALSE(fs::exists(folder + "/" + other)) << other;
      }
    }
  }
}

}  // namespace
}  // namespace speller::test
