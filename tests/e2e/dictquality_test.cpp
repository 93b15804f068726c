// dictquality run on a small dictionary and texts: which spans it counts as
// false alarms, that typos in a line of known words are caught, that
// libthai is measured beside the dictionary on every text, and that UTF-8
// text reads as its TIS-620 form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
    // A folder of its own each run: two runs of the suite at once never meet.
    std::string made = (fs::temp_directory_path() /
                        ("dictquality-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(made.data()), nullptr) << made;
    dir_ = made;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes d.dct of the given words.
  void Dictionary(const std::vector<std::string>& words) {
    BuildResult built = BuildDictionary(dicttest::TisWords(words), {});
    ASSERT_TRUE(built.ok) << built.error;
    std::vector<uint8_t> file = DictionaryFileBytes(built);
    std::ofstream(dir_ / "d.dct", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  }
  // Writes a text file of these lines, in TIS-620 or as they are (UTF-8).
  std::string Text(const std::string& name, const std::vector<std::string>& lines, bool utf8 = false) {
    std::ofstream text(dir_ / name, std::ios::binary);
    for (const auto& l : lines) text << (utf8 ? l : Tis(l)) << "\n";
    return (dir_ / name).string();
  }
  // Runs the tool on d.dct and the given arguments; returns what it printed.
  std::string Tool(const std::string& args) {
    std::string cmd = tool_.string() + " " + (dir_ / "d.dct").string() + " " + args;
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      EXPECT_EQ(pclose(p), 0) << out;
    }
    return out;
  }
  std::string Run(const std::vector<std::string>& words, const std::vector<std::string>& lines) {
    Dictionary(words);
    return Tool(Text("t.txt", lines) + " --no-libthai");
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
      // The pass asks the English checker only when the byte after the
      // span's first letter is below 0xA1.
      {"one English letter against Thai is shown", "aกิน", 1},
      {"one letter before a full stop", "ก.", 0},
      {"a lone ณ between spaces", "กิน ณ ปลา", 0},
      // 35 known words of 8 bytes: the unknown word lies past the first
      // 250 bytes, so the walk must go on into the next slice.
      {"a stretch past the first 250 bytes", Repeat("กินข้าว ", 35) + "ขาว", 1},
  };
  for (const Case& c : cases) {
    std::string out = Run(words, {c.line});
    EXPECT_NE(out.find("d.dct: Thai spans " + std::to_string(c.spans) + ","), std::string::npos)
        << c.what << ":\n" << out;
  }
}

TEST_F(DictQualityTest, CatchesEveryTypoInALineOfOneLongWord) {
  // No typo of ปลา is another word of this dictionary, so every one of the
  // four kinds must be caught in each of the lines.
  std::string out = Run({"ปลา"}, {"ปลา", "ปลา ปลา", "ปลาปลา"});
  EXPECT_NE(out.find("d.dct: Thai spans 0,"), std::string::npos) << out;
  EXPECT_NE(out.find("d.dct: detection 100.0% of 12 typos in 3 lines"), std::string::npos) << out;
}

TEST_F(DictQualityTest, MeasuresLibthaiBesideTheDictionaryOnEveryText) {
  // กิน, ข้าว and ปลา are words of libthai's list; ซซซ is not, but it is one
  // of this dictionary's.
  Dictionary({"กิน", "ข้าว", "ปลา", "ซซซ"});
  std::string known = Text("known.txt", {"กินข้าว", "ปลา"});
  std::string odd = Text("odd.txt", {"กินซซซ", "ปลา"});
  std::string out = Tool(known + " " + odd);
  size_t first = out.find("== known.txt: 2 lines, 10 Thai characters, read as TIS-620\n");
  size_t second = out.find("== odd.txt: 2 lines, 9 Thai characters, read as TIS-620\n");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  ASSERT_LT(first, second) << out;
  std::string a = out.substr(first, second - first), b = out.substr(second);
  EXPECT_NE(a.find("d.dct: Thai spans 0,"), std::string::npos) << a;
  EXPECT_NE(a.find("libthai: Thai spans 0,"), std::string::npos) << a;
  EXPECT_NE(b.find("d.dct: Thai spans 0,"), std::string::npos) << b;
  EXPECT_NE(b.find("libthai: Thai spans 1, false alarms 111.11 per 1000 Thai characters"), std::string::npos)
      << b;
  EXPECT_NE(b.find("libthai: detection"), std::string::npos) << b;
}

TEST_F(DictQualityTest, TheLastTableSaysWhichChecksTheDictionaryWins) {
  // libthai knows all of กินข้าวปลา and none of ซซซ.
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> lines;
    const char* verdict;
  };
  const Case cases[] = {
      // Every word known and each of them long: no false alarm, every typo
      // caught; libthai flags ซซซ.
      {{"กิน", "ข้าว", "ปลา", "ซซซ"}, {"กินซซซ", "ปลาข้าว"}, "better on both"},
      // The dictionary lacks ข้าว: a false alarm libthai does not raise.
      {{"กิน", "ปลา"}, {"กินข้าว", "ปลา"}, "more typos caught, more false alarms"},
  };
  for (const Case& c : cases) {
    Dictionary(c.words);
    std::string out = Tool(Text("t.txt", c.lines));
    size_t table = out.find("\ntext ");
    ASSERT_NE(table, std::string::npos) << out;
    EXPECT_NE(out.find(std::string(c.verdict) + "\n", table), std::string::npos) << out;
  }
}

TEST_F(DictQualityTest, ReadsUtf8TextAsItsTisForm) {
  Dictionary({"กิน", "ข้าว"});
  // The curly quotes have no TIS-620 form: they read as spaces, so the UTF-8
  // file measures as the TIS-620 file with a space in place of each.
  std::string utf8 = Tool(Text("a.txt", {"กินข้าว “ขาว” กิน", "ข้าวขาว"}, true) + " --no-libthai");
  std::string tis = Tool(Text("b.txt", {"กินข้าว  ขาว  กิน", "ข้าวขาว"}) + " --no-libthai");
  EXPECT_NE(utf8.find("== a.txt: 2 lines, 20 Thai characters, read as UTF-8\n"), std::string::npos) << utf8;
  EXPECT_NE(tis.find("== b.txt: 2 lines, 20 Thai characters, read as TIS-620\n"), std::string::npos) << tis;
  // Spans, typos caught: the same to the last figure.
  auto figures = [](const std::string& out) {
    size_t from = out.find("d.dct: Thai spans");
    return out.substr(from, out.find("\n\n", from) - from);
  };
  EXPECT_NE(figures(tis).find("d.dct: Thai spans 2,"), std::string::npos) << tis;
  EXPECT_EQ(figures(tis), figures(utf8));
}

}  // namespace
}  // namespace speller
