// mkfont, the build's font compiler: a whole source compiles into 5120 bytes
// in cell order; a damaged source is refused with its line and no font file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A source in which glyph c has row r = c XOR r, drawn with '#' and '.'.
std::string Source(int skip = -1) {
  std::string s = "; test font\n";
  for (int c = 0; c < 256; ++c) {
    if (c == skip) continue;
    char head[32];
    std::snprintf(head, sizeof head, "\n0x%02X GLYPH\n", c);
    s += head;
    for (int r = 0; r < 20; ++r) {
      // The leftmost character is bit 0x80: c = 0x41 and r = 1 give 0x40, drawn as .#......
      const int bits = (c ^ r) & 0xFF;
      for (int x = 0; x < 8; ++x) s += (bits & (0x80 >> x)) ? '#' : '.';
      s += '\n';
    }
  }
  return s;
}

class MkfontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/mkfont_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_TRUE(std::filesystem::exists(Tool())) << "build the mkfont target first";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string Tool() { return std::string(SPELLER_BUILD_DIR) + "/mkfont"; }
  // Runs mkfont on the source; its exit status, with stderr in err_.
  int Run(const std::string& source) {
    // The temporary stream closes at the end of this statement, so the whole source is written
    // before mkfont starts.
    std::ofstream(dir_ + "/glyphs.txt", std::ios::binary) << source;
    const std::string cmd = Tool() + " " + dir_ + "/glyphs.txt " + dir_ + "/OUT.FON 2>" + dir_ + "/err";
    const int status = std::system(cmd.c_str());
    std::ifstream e(dir_ + "/err");
    err_.assign(std::istreambuf_iterator<char>(e), {});
    // A run ended by a signal gives -1, so a crash cannot pass for the refusal status 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() const {
    std::ifstream in(dir_ + "/OUT.FON", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool OutputExists() const { return std::filesystem::exists(dir_ + "/OUT.FON"); }
  std::string dir_, err_;
};

TEST_F(MkfontTest, CompilesEveryCellInOrder) {
  ASSERT_EQ(Run(Source()), 0) << err_;
  const std::string font = Output();
  // Checked before the loop, which indexes up to 255 * 20 + 19 = 5119.
  ASSERT_EQ(font.size(), 5120u);
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < 20; ++r) ASSERT_EQ(uint8_t(font[size_t(c * 20 + r)]), (c ^ r) & 0xFF) << c << " " << r;
}

TEST_F(MkfontTest, AcceptsCrLfLines) {
  std::string s;
  for (char ch : Source()) s += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ(Run(s), 0) << err_;
  EXPECT_EQ(Output().size(), 5120u);
}

TEST_F(MkfontTest, RefusesDamagedSources) {
  const std::string good = Source();
  const size_t firstRow = good.find("0x00 GLYPH\n") + 11;  // line 4
  struct Case {
    const char* what;
    std::string source;
    const char* message;
  };
  // Taking 9 characters off the end drops the last row with its newline and leaves glyph 0xFF with
  // 19 rows.
  const Case cases[] = {
      {"missing glyph", Source(0x41), "no glyph for 0x41"},
      {"glyph twice", good + "\n0x41 AGAIN\n" + std::string(20 * 9, '.'), "glyph defined twice"},
      {"bad ink char", std::string(good).replace(firstRow, 1, "x"), ":4: expected a row"},
      {"short row", std::string(good).replace(firstRow, 8, "......."), ":4: expected a row"},
      {"bad header", std::string(good).replace(good.find("0x00"), 4, "0xZZ"), ":3: expected a header"},
      {"cut short", good.substr(0, good.size() - 9), "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so a font from an earlier run must not be there when
    // OutputExists is asked.
    std::filesystem::remove(dir_ + "/OUT.FON");
    EXPECT_EQ(Run(c.source), 1);
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_FALSE(OutputExists());
  }
}

}  // namespace
