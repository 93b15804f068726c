// dictchoose on a handful of candidates and a small text: it takes the words
// that remove false alarms, the most per byte first, keeps within the
// budget, and never takes an excluded word or one the text does not need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../spell/dict_test_util.h"

namespace speller {
namespace {

namespace fs = std::filesystem;
using dicttest::Tis;

class DictChooseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = fs::path(SPELLER_BUILD_DIR) / "dictchoose";
    if (!fs::exists(tool_)) GTEST_SKIP() << "dictchoose is not built";
    // A folder of its own each run: two runs of the suite at once never meet.
    std::string made = (fs::temp_directory_path() /
                        ("dictchoose-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(made.data()), nullptr) << made;
    dir_ = made;
    // Candidates as counts.txt has them (count, parts, tnc, ttc, word, sources).
    std::ofstream counts(dir_ / "counts.txt");
    for (const char* w : {"กิน", "กระเทียม", "ปลา", "ขนุน"}) counts << "1\t0\t0\t0\t" << w << "\tl\n";
    // Each word a line of its own: กิน five times, กระเทียม seven, ปลา once.
    // (Both chosen words begin with ก: without a word of ก the tree needs a
    // dead node of 251 bytes in its place.)
    std::ofstream text(dir_ / "t.tis", std::ios::binary);
    for (int i = 0; i < 5; ++i) text << Tis("กิน") << "\n";
    for (int i = 0; i < 7; ++i) text << Tis("กระเทียม") << "\n";
    text << Tis("ปลา") << "\n";
    std::ofstream(dir_ / "exclude.txt") << "# never\nปลา\tfor the test\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The words chosen (TIS-620) under the budget; *status is the tool's.
  std::set<std::string> Choose(int budget, int* status) {
    std::string cmd = tool_.string() + " " + (dir_ / "counts.txt").string() + " " + (dir_ / "out.txt").string() +
                      " --text " + (dir_ / "t.tis").string() + " 1 --exclude " + (dir_ / "exclude.txt").string() +
                      " --seed-bytes 0 --rounds 1 --threads 2 --budget " + std::to_string(budget) + " 2>&1";
    std::string log;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) log += buf;
      *status = pclose(p);
    }
    EXPECT_EQ(*status, 0) << log;
    std::set<std::string> words;
    std::ifstream out(dir_ / "out.txt", std::ios::binary);
    for (std::string w; std::getline(out, w);) words.insert(w);
    return words;
  }

  fs::path tool_, dir_;
};

TEST_F(DictChooseTest, TakesTheWordsThatPayMostPerByteWithinTheBudget) {
  struct Case {
    int budget;
    std::set<std::string> words;  // UTF-8
  };
  // กิน (3 bytes alone) removes five false alarms, กระเทียม (8 bytes alone,
  // 11 with กิน) seven: more in all, fewer per byte. ปลา is excluded and ขนุน
  // stands in no line.
  const Case cases[] = {
      {30000, {"กิน", "กระเทียม"}},
      {9, {"กิน"}},  // กิน first; then กระเทียม no longer fits beside it
  };
  for (const Case& c : cases) {
    int status = -1;
    std::set<std::string> got = Choose(c.budget, &status);
    std::set<std::string> want;
    for (const std::string& w : c.words) want.insert(Tis(w));
    EXPECT_EQ(got, want) << "budget " << c.budget;
  }
}

}  // namespace
}  // namespace speller
