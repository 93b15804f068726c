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
    bool persdictFolder;   // PERSDICT is a folder: it can be neither opened nor created
    const char* settings;
    int status;
    const char* out;       // standard output, exactly
    const char* err;       // the message on standard error (the host may add its own line)
  };
  const Case cases[] = {
      {"no_font", nullptr, "built", false, "", 1, "", "\n cannot find Kelvaron.FON\n"},
      {"short_font", "\x01\x02\x03", "built", false, "", 1, "", "\n font file, Kelvaron.FON, loading fail.\n"},
      {"no_dict", "built", nullptr, false, "", 2, "", "\n cannot find Varnix.DCT\n"},
      {"short_dict", "built", "\x10\x00\x00", false, "", 2, "", "\n font file, Varnix.DCT, loading fail.\n"},
      {"persdict", "built", "built", true, "", 0, "\r\nCan't open PERSDICT", ""},
      {"display", "built", "built", false, "SPELLER_DISPLAY_CODE=3", 3,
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
    if (c.persdictFolder) fs::create_directories(folder + "/PERSDICT");
    // A snapshot would show the screen had the program reached its keys.
    const EditorRun r = RunEditorIn(folder, "snap reached\nkey Esc\n", c.settings);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder + "/reached.png")) << "the program went on to read keys";
  }
}

TEST_F(EditorProcess, NormalStartCreatesPersdictAndShowsTheTitleBar) {
  const std::string folder = EditorFolder("start_normal");
  PutDataFiles(folder);
  const EditorRun r = RunEditorIn(folder, "snap prompt\nkey Esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.File("PERSDICT"), " ") << "a new PERSDICT holds one space";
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

}  // namespace
}  // namespace speller::test
