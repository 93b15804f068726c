// The builder: the file layout byte for byte, the words it must leave out,
// the size limit, and round trips through the matcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

#include "dict_test_util.h"

namespace speller {
namespace {

using dicttest::FromFileBytes;
using dicttest::kNoSpan;
using dicttest::MatchTis;
using dicttest::Tis;
using dicttest::TisWords;

TEST(BuildDictionary, SevenWordExampleByteForByte) {
  const BuildResult r =
      BuildDictionary(TisWords({"กา", "กาก", "กิ", "กิน", "ข้าว", "ปลา", "ไก่"}), {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.tree, (std::vector<uint8_t>{0x80, 0xEC, 0x40, 0x6E, 0xF5, 0x56, 0x6F, 0x01, 0x3C,
                                          0x2C, 0x63, 0x18, 0x22, 0x6C, 0x32, 0x00, 0x7B}));
  std::array<uint16_t, 64> index{};
  index[1] = 7;    // ข
  index[24] = 11;  // ป
  index[50] = 14;  // ไ
  EXPECT_EQ(r.index, index);
  const std::vector<uint8_t> file = DictionaryFileBytes(r);
  ASSERT_EQ(file.size(), 128u + 17u);
  EXPECT_EQ(file[2], 7);  // entry 1, little-endian
  EXPECT_EQ(file[3], 0);
  EXPECT_EQ(file[100], 14);  // entry 50
  EXPECT_EQ(file[128], 0x80);
}

TEST(BuildDictionary, ListOrderDoesNotMatterAndRepeatsAreStoredOnce) {
  const BuildResult a = BuildDictionary(TisWords({"ไก่", "กิน", "กา", "ข้าว", "กา"}), {});
  const BuildResult b = BuildDictionary(TisWords({"กา", "กิน", "ข้าว", "ไก่"}), {});
  EXPECT_EQ(a.tree, b.tree);
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.stored, 4);
  EXPECT_EQ(a.duplicates, 1);
}

TEST(BuildDictionary, ReportsWordsItCannotStore) {
  const std::vector<std::string> words = TisWords({
      "กิน",     // 1 stored
      "abc",     // 2 English letters are no Thai letters
      "กิน1",    // 3 a digit
      "ๆ",       // 4 not a letter
      "ฃวด",     // 5 obsolete letters translate to spaces
      "กเ",      // 6..12 forbidden last letters เ แ โ ใ ไ ื ั
      "กแ", "กโ", "กใ", "กไ", "กื", "กั",
      "ปลา",     // 13 stored
      "",        // 14 empty lines are skipped
  });
  const BuildResult r = BuildDictionary(words, {});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.stored, 2);
  std::vector<std::pair<int, WordProblem>> got;
  for (const auto& w : r.leftOut) got.emplace_back(w.line, w.problem);
  const auto nl = WordProblem::kNotLetter, fl = WordProblem::kForbiddenLast;
  EXPECT_EQ(got, (std::vector<std::pair<int, WordProblem>>{
                     {2, nl}, {3, nl}, {4, nl}, {5, nl}, {6, fl}, {7, fl}, {8, fl}, {9, fl},
                     {10, fl}, {11, fl}, {12, fl}}));
  auto d = FromFileBytes(DictionaryFileBytes(r));
  EXPECT_EQ(MatchTis(*d, Tis("ปลากิน")), kNoSpan);
}

// ก, กก, ... : each word ends in a list node that is its parent's last child,
// so n words of ก need n - 1 lists closed after the last leaf.
std::vector<std::string> KoRun(int n) {
  std::vector<std::string> words;
  for (int i = 1; i <= n; ++i) words.push_back(std::string(static_cast<size_t>(i), '\xA1'));
  return words;
}

TEST(BuildDictionary, ClosesSevenListsWithOneByte) {
  const BuildResult r = BuildDictionary(KoRun(8), {});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.leftOut.empty());
  EXPECT_EQ(r.tree.back(), 0x79);
  auto d = FromFileBytes(DictionaryFileBytes(r));
  for (const auto& w : KoRun(8)) EXPECT_EQ(MatchTis(*d, w + " " + w), kNoSpan) << w.size();
}

TEST(BuildDictionary, LeavesOutTheWordThatWouldNeedEightClosed) {
  std::vector<std::string> words = KoRun(9);
  words.push_back(Tis("ข้าว"));  // a later first letter still follows correctly
  const BuildResult r = BuildDictionary(words, {});
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.leftOut.size(), 1u);
  EXPECT_EQ(r.leftOut[0].line, 9);
  EXPECT_EQ(r.leftOut[0].problem, WordProblem::kTooManyClosed);
  EXPECT_EQ(r.stored, 9);
  auto d = FromFileBytes(DictionaryFileBytes(r));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(MatchTis(*d, words[i]), kNoSpan) << i;
  EXPECT_EQ(MatchTis(*d, Tis("ข้าว")), kNoSpan);
  std::vector<std::string> kept = KoRun(8);
  kept.push_back(Tis("ข้าว"));
  EXPECT_EQ(r.tree, BuildDictionary(kept, {}).tree);
}

TEST(BuildDictionary, WithoutWordsOfKoOffsetZeroLeadsNowhere) {
  // ก's node is always read at offset 0; with no word of ก there, no text
  // of ก may walk on into the subtree that follows.
  const BuildResult r = BuildDictionary(TisWords({"ข้าว", "ปลา"}), {});
  ASSERT_TRUE(r.ok);
  auto d = FromFileBytes(DictionaryFileBytes(r));
  EXPECT_EQ(MatchTis(*d, Tis("ข้าวปลา")), kNoSpan);
  for (int n = 1; n <= 250; n += 83) {
    EXPECT_EQ(MatchTis(*d, std::string(static_cast<size_t>(n), '\xA1')), (dicttest::Span{0, n}));
  }
  EXPECT_EQ(MatchTis(*d, Tis("กข้าว")), (dicttest::Span{0, 1}));
}

// Random Thai-looking words: a consonant first (a starter), then letters and
// marks, never ending in a letter no word may end with.
std::string RandomWord(std::mt19937& rng, int minLetters, int maxLetters) {
  static const std::string consonants = Tis("กขคงจฉชซญดตถทธนบปผพฟภมยรลวศษสหอฮ");
  static const std::string inner = Tis("กงดนบมยรลวาิีึุูั่้๊๋็์ะเแไ");
  static const std::string last = Tis("กงดนบมยรลวาิีุู่้์ะ");
  std::uniform_int_distribution<int> len(minLetters, maxLetters);
  const int n = len(rng);
  std::string w(1, consonants[rng() % consonants.size()]);
  for (int i = 1; i < n - 1; ++i) w += inner[rng() % inner.size()];
  if (n > 1) w += last[rng() % last.size()];
  return w;
}

void ExpectEveryWordFound(const Dictionary& d, const std::vector<std::string>& words) {
  for (const auto& w : words) {
    EXPECT_EQ(MatchTis(d, w), kNoSpan) << "alone: " << w;
    EXPECT_EQ(MatchTis(d, w + " "), kNoSpan) << "before a space: " << w;
  }
}

TEST(BuildDictionary, RandomListsRoundTrip) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> words;
    const int n = 50 + round * 40;
    for (int i = 0; i < n; ++i) words.push_back(RandomWord(rng, 1, 9));
    const BuildResult r = BuildDictionary(words, {});
    ASSERT_TRUE(r.ok) << r.error;
    std::set<std::string> dropped;
    for (const auto& w : r.leftOut) {
      ASSERT_EQ(w.problem, WordProblem::kTooManyClosed);
      dropped.insert(w.word);
    }
    auto d = FromFileBytes(DictionaryFileBytes(r));
    std::vector<std::string> stored;
    for (const auto& w : words)
      if (!dropped.count(w)) stored.push_back(w);
    ExpectEveryWordFound(*d, stored);
  }
}

TEST(BuildDictionary, RunsOfPrefixFreeWordsGiveNoSpan) {
  // When no word is the beginning of another, the longest word is the only
  // one, so any run of them must be cut without a failure.
  std::mt19937 rng(7);
  for (int round = 0; round < 10; ++round) {
    std::vector<std::string> words;
    while (words.size() < 300) {
      const std::string w = RandomWord(rng, 2, 7);
      const bool clash = std::any_of(words.begin(), words.end(), [&](const std::string& v) {
        return v.starts_with(w) || w.starts_with(v);
      });
      if (!clash) words.push_back(w);
    }
    auto d = dicttest::BuildTis(words);
    for (int run = 0; run < 200; ++run) {
      std::string text;
      while (true) {
        const std::string& w = words[rng() % words.size()];
        if (text.size() + w.size() > kCheckTextMax) break;
        text += w;
      }
      EXPECT_EQ(MatchTis(*d, text), kNoSpan) << text;
    }
  }
}

TEST(BuildDictionary, StopsWhenTheTreePassesTheLimit) {
  std::mt19937 rng(99);
  std::vector<std::string> words;
  for (int i = 0; i < 12000; ++i) words.push_back(RandomWord(rng, 4, 10));
  const BuildResult r = BuildDictionary(words, {});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("more than 30000"), std::string::npos) << r.error;
  EXPECT_TRUE(r.tree.empty());
}

TEST(BuildDictionary, FillStoresTheMostFrequentWordsThatFit) {
  std::mt19937 rng(100);
  std::vector<std::string> words;
  for (int i = 0; i < 12000; ++i) words.push_back(RandomWord(rng, 4, 10));
  const BuildResult r = BuildDictionary(words, {.fill = true});
  ASSERT_TRUE(r.ok);
  EXPECT_LE(r.tree.size(), static_cast<size_t>(kDictTrieSize));
  // The stored words are a run from the top; one more would not fit.
  int firstOut = 0;
  for (const auto& w : r.leftOut) {
    if (w.problem == WordProblem::kDoesNotFit) {
      firstOut = w.line;
      break;
    }
  }
  ASSERT_GT(firstOut, 1);
  const std::vector<std::string> top(words.begin(), words.begin() + firstOut - 1);
  const std::vector<std::string> oneMore(words.begin(), words.begin() + firstOut);
  EXPECT_TRUE(BuildDictionary(top, {}).ok);
  EXPECT_FALSE(BuildDictionary(oneMore, {}).ok);
  auto d = FromFileBytes(DictionaryFileBytes(r));
  std::set<std::string> out;
  for (const auto& w : r.leftOut) out.insert(w.word);
  std::vector<std::string> stored;
  for (const auto& w : top)
    if (!out.count(w)) stored.push_back(w);
  ExpectEveryWordFound(*d, stored);
}

// The project's real word list, once it is there.
TEST(BuildDictionary, RealWordListRoundTrip) {
  std::ifstream in(SPELLER_SOURCE_DIR "/data/dict/words.txt", std::ios::binary);
  if (!in) GTEST_SKIP() << "no data/dict/words.txt";
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    words.push_back(line);
  }
  const BuildResult r = BuildDictionary(words, {.fill = true});
  ASSERT_TRUE(r.ok) << r.error;
  std::set<std::string> out;
  for (const auto& w : r.leftOut) out.insert(w.word);
  auto d = FromFileBytes(DictionaryFileBytes(r));
  std::vector<std::string> stored;
  for (const auto& w : words)
    if (!w.empty() && !out.count(w)) stored.push_back(w);
  ExpectEveryWordFound(*d, stored);

  // Runs: a word that no other word continues ends in a leaf, so the walk
  // stops there and the next word (beginning with a starter) starts afresh.
  std::vector<std::string> leaves;
  for (const auto& w : stored) {
    const bool continued = std::any_of(stored.begin(), stored.end(), [&](const std::string& v) {
      return v.size() > w.size() && v.starts_with(w);
    });
    if (!continued) leaves.push_back(w);
    if (leaves.size() == 400) break;
  }
  std::mt19937 rng(5);
  for (int run = 0; run < 300; ++run) {
    std::string text;
    for (int i = 0; i < 6; ++i) text += leaves[rng() % leaves.size()];
    for (const auto& w : stored) {
      if (text.size() + w.size() > kCheckTextMax) break;
      const auto b = static_cast<uint8_t>(w[0]);
      if (b <= 0xCE || (b >= 0xE0 && b <= 0xE4)) {  // begins with a starter
        EXPECT_EQ(MatchTis(*d, text + w), kNoSpan) << text + w;
        break;
      }
    }
  }
}

}  // namespace
}  // namespace speller
