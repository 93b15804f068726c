// The test picture run as its own process on the script host: the snapshot's
// pixels are what was written to the card, runs are repeatable, and the
// host's refusals end with their statuses and messages.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/vga_card.h"

namespace speller {
namespace {

namespace fs = std::filesystem;

// The pixels stand row by row from the top, each as 0xRRGGBB, so (x, y) is at y * width + x.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads an 8-bit RGB PNG; an empty picture when it is not one.
Picture ReadPng(const std::string& path) {
  Picture p;
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return p;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row;
  // With no error handlers given, libpng reports an error in any later read by jumping back here.
  // A fresh Picture is returned because p may be half filled by then.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Picture{};
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  // The row buffer and the pixel loop count on exactly three bytes a pixel, which only this format
  // gives.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Picture{};
  }
  p.width = static_cast<int>(png_get_image_width(png, info));
  p.height = static_cast<int>(png_get_image_height(png, info));
  row.resize(static_cast<size_t>(p.width) * 3);
  p.rgb.reserve(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < p.width; ++x)
      p.rgb.push_back(uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2]);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return p;
}

// A file that cannot be opened reads as an empty string, so callers for whom a missing file
// matters have to check for that.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The status stays -1 when the process did not exit by itself, which no expected status equals.
struct RunResult {
  int status = -1;
  std::string err;
};

// Runs testpicture in a fresh folder with the script and extra settings.
RunResult RunTestPicture(const std::string& folder, const std::string& script,
                   const std::string& settings = "", const std::string& unset = "") {
  // Pictures and tone logs of an earlier run would otherwise be taken for this run's output.
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder + "/script.txt") << script;
  // The settings come after the defaults because env lets the later assignment win:
  // SPELLER_HOST=window replaces SPELLER_HOST=script. The unset runs in the same shell, so the
  // program does not inherit those variables.
  const std::string cmd = "cd '" + folder + "' && " +
                          (unset.empty() ? std::string() : "unset " + unset + "; ") +
                          "env SPELLER_HOST=script SPELLER_SCRIPT=script.txt "
                          "SPELLER_SNAPSHOTS=. SPELLER_TONES=tones.txt SPELLER_ENGLISH=off " +
                          settings + " '" SPELLER_BUILD_DIR "/testpicture' 2>stderr.txt";
  RunResult r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.err = ReadText(folder + "/stderr.txt");
  return r;
}

std::string Folder(const char* name) { return testing::TempDir() + "/testpicture_" + name; }

// The colour number the test picture puts at (x, y).
int ExpectedColour(int x, int y) {
  if (y < 232) return x / 40;
  if (y < 240) return 15 - x / 40;
  return (x / 3 + y / 5) % 16;
}

class TestPicture : public testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running.
  void SetUp() override {
    if (!fs::exists(SPELLER_BUILD_DIR "/testpicture")) GTEST_SKIP() << "testpicture not built";
  }
};

TEST_F(TestPicture, SnapshotShowsWhatWasWrittenToTheCard) {
  const std::string dir = Folder("pixels");
  const RunResult r = RunTestPicture(dir, "snap bars\nkey Esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture p = ReadPng(dir + "/bars.png");
  // An unreadable snapshot has width 0 and stops here, before the loop indexes its empty pixel
  // vector.
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 480);
  // Counts every wrong pixel, but only the first five are reported one by one, so a broken picture
  // does not flood the log.
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (p.rgb[size_t(y) * 640 + size_t(x)] != VgaCard::kPalette[ExpectedColour(x, y)] &&
          ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
  EXPECT_EQ(wrong, 0);
}

TEST_F(TestPicture, SameScriptSamePicturesAndTones) {
  const std::string script = "text ab\nkey F5\nwait 3\nkey Grey-Left\nsnap end\nkey Alt-X\n";
  const std::string a = Folder("same_a"), b = Folder("same_b");
  const RunResult ra = RunTestPicture(a, script), rb = RunTestPicture(b, script);
  ASSERT_EQ(ra.status, 0) << ra.err;
  ASSERT_EQ(rb.status, 0) << rb.err;
  const std::string tones = ReadText(a + "/tones.txt");
  // Four keys, four tones of 100 ms at 200 + 10 * scan hertz.
  std::istringstream lines(tones);
  std::string line;
  std::vector<std::string> hertz;
  while (std::getline(lines, line)) {
    // The start time is only parsed here; comparing the two whole logs below is what shows that it
    // repeats.
    unsigned long long start = 0, length = 0;
    unsigned h = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%llu,%u,%llu", &start, &h, &length), 3) << line;
    EXPECT_EQ(length, 100u);
    hertz.push_back(std::to_string(h));
  }
  // The scan codes behind these are 30 for a, 48 for b, 63 for F5 and 75 for Grey-Left: 200 + 10 *
  // 30 = 500. Alt-X ends the run without a tone.
  EXPECT_EQ(hertz, (std::vector<std::string>{"500", "680", "830", "950"}));
  EXPECT_EQ(tones, ReadText(b + "/tones.txt"));
  const std::string pa = ReadText(a + "/end.png");
  // Two missing snapshots would both read as empty and compare equal.
  EXPECT_FALSE(pa.empty());
  EXPECT_EQ(pa, ReadText(b + "/end.png"));
}

TEST_F(TestPicture, HostRefusalsAndStops) {
  struct Case {
    const char* name;
    const char* script;
    const char* settings;
    int status;
    const char* message;
    int tones;  // lines of the tone log
    const char* unset = "";
  };
  // In badline the first key is good, yet no tone is expected: the script has to be refused before
  // any of it is played. In nodisplay the display variables are unset so that the outcome is the
  // same on a desktop.
  const Case cases[] = {
      {"early", "key F1\n", "", 124, "the key script ended while the program still runs", 1},
      {"badline", "key F1\nkey Nope\n", "", 125, "script.txt: line 2: unknown key name 'Nope'", 0},
      {"badsetting", "key Esc\n", "SPELLER_KEYBOARD=at", 125, "SPELLER_KEYBOARD='at'", 0},
      {"nodisplay", "", "SPELLER_HOST=window", 125,
       "no display available; run with SPELLER_HOST=script for the headless host", 0,
       "DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER"},
      // The plain services do not know F12: it is dropped, so no tone.
      {"plain", "key F12\nkey F11\nkey F1\nkey Esc\n", "SPELLER_KEYBOARD=plain", 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = RunTestPicture(Folder(c.name), c.script, c.settings, c.unset);
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty message is found at position 0 of any text, so the plain case checks only its
    // status and tones.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A run that wrote no tone log reads as empty here and counts as 0 lines.
    const std::string log = ReadText(Folder(c.name) + "/tones.txt");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.tones) << log;
  }
}

}  // namespace
}  // namespace speller
