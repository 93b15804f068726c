// The SPELLER_* settings: defaults, accepted values, and a refusal naming the
// variable for each unusable one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "host/host_settings.h"

namespace speller {
namespace {

using Env = std::map<std::string, std::string>;

// Settings come from the map instead of the process environment, so a SPELLER_* variable set on
// the machine running the tests can't change a result through this lookup.
std::optional<HostSettings> Read(const Env& env, std::string* error) {
  return ReadHostSettings(
      [&](const char* name) -> const char* {
        auto it = env.find(name);
        // A missing name gives null, as getenv does, which keeps "not set" apart from "set to an
        // empty string". The pointer leads into the map's own string, so it holds only while env
        // lives and is unchanged.
        return it == env.end() ? nullptr : it->second.c_str();
      },
      error);
}

TEST(HostSettings, DefaultsWhenNothingIsSet) {
  std::string error;
  const auto s = Read({}, &error);
  ASSERT_TRUE(s.has_value()) << error;
  EXPECT_EQ(s->host, HostSettings::Host::Window);
  EXPECT_EQ(s->scale, 0) << "the largest factor that fits the screen";
  EXPECT_FALSE(s->squarePixels) << "the Hercules picture at 4:3";
  EXPECT_EQ(s->snapshots, ".");
  EXPECT_TRUE(s->tones.empty());
  EXPECT_TRUE(s->script.empty());
  EXPECT_EQ(s->machine.displayCode, std::optional<uint8_t>(8));
  EXPECT_TRUE(s->machine.enhancedKeyboard);
  // Compared with the function's result and not with a fixed path, so the test doesn't depend on
  // which dictionary the machine has.
  EXPECT_EQ(s->machine.englishDictionary, DefaultEnglishDictionary());
  for (bool utf8 : s->machine.drives.utf8) EXPECT_FALSE(utf8);
}

TEST(HostSettings, AcceptedValues) {
  const std::string dir = testing::TempDir();
  const std::string script = dir + "/settings_script.txt";
  // The script has to exist before the settings are read: a path to a missing script is refused,
  // as the cases of unusable values show.
  std::ofstream(script) << "key Esc\n";
  std::string error;
  // All the settings are given in one call, so this also shows that none of them rules out
  // another. The tones file isn't created here; only its folder is known to exist.
  const auto s = Read({{"SPELLER_HOST", "script"},
                       {"SPELLER_SCRIPT", script},
                       {"SPELLER_SNAPSHOTS", dir},
                       {"SPELLER_TONES", dir + "/tones.txt"},
                       {"SPELLER_SCALE", "3"},
                       {"SPELLER_DISPLAY_CODE", "none"},
                       {"SPELLER_KEYBOARD", "plain"},
                       {"SPELLER_ENGLISH", "off"},
                       {"SPELLER_ASPECT", "square"},
                       {"SPELLER_CHECKER", "full"},
                       {"SPELLER_UTF8", "1"}},
                      &error);
  ASSERT_TRUE(s.has_value()) << error;
  EXPECT_EQ(s->host, HostSettings::Host::Script);
  EXPECT_EQ(s->script, script);
  EXPECT_EQ(s->snapshots, dir);
  EXPECT_EQ(s->tones, dir + "/tones.txt");
  EXPECT_EQ(s->scale, 3);
  // "none" is a valid value that leaves the code empty, unlike the unset variable, which gives 8.
  EXPECT_FALSE(s->machine.displayCode.has_value());
  EXPECT_FALSE(s->machine.enhancedKeyboard);
  EXPECT_TRUE(s->machine.englishDictionary.empty());
  EXPECT_TRUE(s->squarePixels);
  EXPECT_TRUE(s->fullChecker);
  EXPECT_FALSE(Read({{"SPELLER_CHECKER", "editor"}}, &error)->fullChecker);
  EXPECT_FALSE(Read({}, &error)->fullChecker) << "the editor's own matcher by default";
  EXPECT_TRUE(s->machine.drives.utf8[2]) << "SPELLER_UTF8=1 marks drive C:";

  // A drive marked in SPELLER_DRIVES, and the shorthand left off.
  const auto marked = Read({{"SPELLER_DRIVES", "D=/srv/texts:utf8"}, {"SPELLER_UTF8", "0"}}, &error);
  ASSERT_TRUE(marked.has_value()) << error;
  // Drives are indexed by letter from A = 0, so D: is 3 and C: is 2. The ":utf8" suffix sets the
  // mark and must not stay in the folder's name.
  EXPECT_TRUE(marked->machine.drives.utf8[3]);
  EXPECT_EQ(marked->machine.drives.folders[3], "/srv/texts");
  EXPECT_FALSE(marked->machine.drives.utf8[2]);

  const auto hex = Read({{"SPELLER_DISPLAY_CODE", "0x07"}}, &error);
  ASSERT_TRUE(hex.has_value()) << error;
  EXPECT_EQ(hex->machine.displayCode, std::optional<uint8_t>(7));
}

TEST(HostSettings, UnusableValuesAreNamed) {
  const std::string dir = testing::TempDir();
  // Each value is tried alone, so a refusal can only come from that one. A scale of 0 is refused
  // although 0 is the default when nothing is set, 256 is one more than a uint8_t holds, and "2x"
  // shows that a number with trailing text doesn't count. A folder is refused where a file is
  // wanted.
  const std::pair<const char*, std::string> cases[] = {
      {"SPELLER_HOST", "terminal"},
      {"SPELLER_SCRIPT", dir + "/no-such-script.txt"},
      {"SPELLER_SNAPSHOTS", dir + "/no-such-folder"},
      {"SPELLER_TONES", dir + "/no-such-folder/tones.txt"},
      {"SPELLER_TONES", dir},
      {"SPELLER_SCALE", "0"},
      {"SPELLER_SCALE", "9"},
      {"SPELLER_SCALE", "2x"},
      {"SPELLER_DISPLAY_CODE", "256"},
      {"SPELLER_DISPLAY_CODE", "vga"},
      {"SPELLER_KEYBOARD", "101"},
      {"SPELLER_ENGLISH", dir + "/no-such-dictionary"},
      {"SPELLER_ASPECT", "16:9"},
      {"SPELLER_CHECKER", "engine"},
      {"SPELLER_UTF8", "yes"},
      {"SPELLER_DRIVES", "D=relative:utf8"},
      {"SPELLER_PERSDICT", dir},
      {"SPELLER_PERSDICT", dir + "/no-such-folder/PERSDICT"},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(std::string(name) + "=" + value);
    std::string error;
    EXPECT_FALSE(Read({{name, value}}, &error).has_value());
    // The message must quote the setting exactly, for example SPELLER_SCALE='2x', and the next
    // check keeps it to one line.
    EXPECT_NE(error.find(std::string(name) + "='" + value + "'"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// SPELLER_PERSDICT is the file the program sees as PERSDICT, always; the
// user's own is seen while the current folder has none, and its folder is
// made.
TEST(HostSettings, PersdictIsTheNamedFileOrTheUsersOwn) {
  const std::string dir = testing::TempDir() + "/settings_persdict";
  // Clears what an earlier run may have left, since the test later checks that reading the
  // settings makes a folder in here.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string error;
  const auto named = Read({{"SPELLER_PERSDICT", dir + "/WORDS"}}, &error);
  ASSERT_TRUE(named) << error;
  // Only the folder goes through canonical(), which fails on a path that doesn't exist, and WORDS
  // was never created.
  EXPECT_EQ(named->machine.drives.persdict, std::filesystem::canonical(dir).string() + "/WORDS");
  EXPECT_TRUE(named->machine.drives.persdictAlways);
  // A PERSDICT in the folder the tests run from would take the place of the user's own, so these
  // checks run only without one.
  if (!std::filesystem::exists("PERSDICT")) {
    const auto user = Read({{"XDG_DATA_HOME", dir}}, &error);
    ASSERT_TRUE(user) << error;
    EXPECT_EQ(user->machine.drives.persdict, dir + "/tarnvalesk/PERSDICT");
    EXPECT_FALSE(user->machine.drives.persdictAlways);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/tarnvalesk"));
    // A user's folder that cannot be made leaves the program the folder's own.
    std::ofstream(dir + "/file") << "x";
    // XDG_DATA_HOME now names a plain file, so no folder can be made below it. Unlike an unusable
    // SPELLER_PERSDICT this is no error: the read succeeds and persdict stays empty.
    const auto none = Read({{"XDG_DATA_HOME", dir + "/file"}}, &error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(none->machine.drives.persdict, "");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace speller
