// dictquality run on a small dictionary and text: which spans it counts as
// false alarms, and that typos in a line of known words are caught.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../spell/dict_test_util.h"

namespace speller {
namespace {

namespace fs = std::filesystem;
using dicttest::Tis;

class DictQualityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = fs::path(SPELLER_BUILD_DIR) / "dictquality";
    if (!fs::exists(tool_)) GTEST_SKIP() << "dictquality is not built";
    dir_ = fs::temp_directory_path() /
           ("dictquality-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the dictionary of the given words and the text, runs the tool and
  // returns what it printed.
  std::string Run(const std::vector<std::string>& words, const std::vector<std::string>& lines) {
    BuildResult built = BuildDictionary(dicttest::TisWords(words), {});
    EXPECT_TRUE(built.ok) << built.error;
    std::vector<uint8_t> file = DictionaryFileBytes(built);
    std::ofstream(dir_ / "d.dct", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::ofstream text(dir_ / "t.txt", std::ios::binary);
    for (const auto& l : lines) text << Tis(l) << "\n";
    text.close();
    std::string cmd = tool_.string() + " " + (dir_ / "d.dct").string() + " " + (dir_ / "t.txt").string();
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      EXPECT_EQ(pclose(p), 0) << out;
    }
    return out;
  }

  fs::path tool_, dir_;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(DictQualityTest, CountsOnlyTheThaiSpansThePassWouldShow) {
  const std::vector<std::string> words = {"กิน", "ข้าว", "ปลา"};
  struct Case {
    const char* what;
    std::string line;
    int spans;
  };
  const std::vector<Case> cases = {
      {"known words", "กินข้าว ปลา", 0},
      {"an unknown stretch", "กินขาว", 1},
      {"neighbouring failures join", "ขาวขาว", 1},
      {"two stretches apart", "ขาว กิน ขาว", 2},
      {"English goes to the English checker", "abc กิน", 0},
      {"one letter before a full stop", "ก.", 0},
      {"a lone ณ between spaces", "กิน ณ ปลา", 0},
      // 35 known words of 8 bytes: the unknown word lies past the first
      // 250 bytes, so the walk must go on into the next slice.
      {"a stretch past the first 250 bytes", Repeat("กินข้าว ", 35) + "ขาว", 1},
  };
  for (const Case& c : cases) {
    std::string out = Run(words, {c.line});
    EXPECT_NE(out.find("Thai spans " + std::to_string(c.spans) + "\n"), std::string::npos)
        << c.what << ":\n" << out;
  }
}

TEST_F(DictQualityTest, CatchesEveryTypoInALineOfOneLongWord) {
  // No typo of ปลา is another word of this dictionary, so every one of the
  // four kinds must be caught in each of the lines.
  std::string out = Run({"ปลา"}, {"ปลา", "ปลา ปลา", "ปลาปลา"});
  EXPECT_NE(out.find("Thai spans 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("detection: 100.0% of 12 typos in 3 lines"), std::string::npos) << out;
}

}  // namespace
}  // namespace speller
