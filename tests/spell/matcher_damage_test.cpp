// MatchText on damaged and random trees and texts: it always returns, within
// its step limit, with a span inside the text, reading nothing outside the
// tree or the text (the sanitizers watch the reads: trees and texts are heap
// blocks of their exact size).
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "dict_test_util.h"

namespace speller {
namespace {

// Bytes that make texts interesting: consonants, vowels and marks in the
// dictionary code, starters and non-starters, ฯ ล พ ณ, ๆ, spaces, digits and
// English letters.
std::vector<uint8_t> TextAlphabet() {
  std::vector<uint8_t> a;
  for (int b = 0xA1; b <= 0xE4; ++b) a.push_back(static_cast<uint8_t>(b));
  for (uint8_t b : {0x20, 0x31, 0x2E, 0x41, 0x61, 0x7A, 0x5F, 0x90, 0xD6, 0xD6, 0xC3, 0xBC, 0xB1}) a.push_back(b);
  return a;
}

std::vector<uint8_t> RandomText(std::mt19937& rng, const std::vector<uint8_t>& alphabet) {
  std::vector<uint8_t> text(rng() % 260);  // sometimes longer than 250
  for (auto& b : text) b = alphabet[rng() % alphabet.size()];
  text.push_back(0);
  return text;
}

// Checks one call; returns its steps.
int CheckCall(const Dictionary& d, const std::vector<uint8_t>& text) {
  const auto exact = std::make_unique<uint8_t[]>(text.size());
  std::copy(text.begin(), text.end(), exact.get());
  const MatchDetail m = MatchTextDetail(d, exact.get());
  const int length = static_cast<int>(std::min<size_t>(text.size() - 1, kCheckTextMax));
  EXPECT_FALSE(m.stepLimitHit);
  EXPECT_EQ(MatchText(d, exact.get()), m.result);  // and it is pure
  if (m.result != 0) {
    const int start = SpanStart(m.result), len = SpanLength(m.result);
    EXPECT_GE(len, 1);
    EXPECT_LE(start + len, length);
  }
  return m.steps;
}

std::unique_ptr<Dictionary> RandomBytes(std::mt19937& rng, bool indexInRange) {
  auto d = std::make_unique<Dictionary>();
  for (auto& e : d->index) e = static_cast<uint16_t>(indexInRange ? rng() % kDictTrieSize : rng());
  for (auto& b : d->trie) b = static_cast<uint8_t>(rng());
  return d;
}

TEST(MatchTextDamage, RandomTrees) {
  std::mt19937 rng(1);
  const auto alphabet = TextAlphabet();
  for (int tree = 0; tree < 40; ++tree) {
    auto d = RandomBytes(rng, tree % 2 == 0);
    for (int i = 0; i < 100; ++i) CheckCall(*d, RandomText(rng, alphabet));
  }
}

TEST(MatchTextDamage, ListsNeverClosed) {
  // List nodes and chains only, near the end of the tree: every skip runs
  // to the tree's end.
  std::mt19937 rng(2);
  const auto alphabet = TextAlphabet();
  for (uint8_t fill : {0x80, 0xC0, 0x00, 0x81, 0xBF}) {
    auto d = std::make_unique<Dictionary>();
    d->trie.fill(fill);
    for (int k = 0; k < 64; ++k) d->index[k] = static_cast<uint16_t>(kDictTrieSize - 1 - k * 3);
    d->index[5] = 0xFFFF;  // far beyond the tree
    for (int i = 0; i < 100; ++i) CheckCall(*d, RandomText(rng, alphabet));
  }
}

TEST(MatchTextDamage, TruncatedAndCorruptedBuiltTrees) {
  std::mt19937 rng(3);
  std::vector<std::string> words;
  const std::string letters = dicttest::Tis("กขคงจดตนบปมยรลวสหอาิีุู่้ะเแไั็์");
  for (int i = 0; i < 3000; ++i) {
    std::string w(1, letters[rng() % 20]);
    for (int n = 1 + rng() % 7; n > 0; --n) w += letters[rng() % letters.size()];
    words.push_back(w);
  }
  const BuildResult r = BuildDictionary(words, {.fill = true});
  ASSERT_TRUE(r.ok);
  const std::vector<uint8_t> file = DictionaryFileBytes(r);
  const auto alphabet = TextAlphabet();
  for (int round = 0; round < 30; ++round) {
    std::vector<uint8_t> damaged(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(
                                                   kDictIndexBytes + rng() % r.tree.size()));
    for (int flips = round; flips > 0; --flips) damaged[rng() % damaged.size()] = static_cast<uint8_t>(rng());
    auto d = dicttest::FromFileBytes(damaged);
    for (int i = 0; i < 60; ++i) {
      // Texts made of stored words go deep into the damaged tree.
      std::string text;
      while (text.size() < 200) text += words[rng() % words.size()];
      std::vector<uint8_t> code(text.begin(), text.end());
      for (auto& b : code) b = DictCode(b);
      code.push_back(0);
      CheckCall(*d, code);
      CheckCall(*d, RandomText(rng, alphabet));
    }
  }
}

TEST(MatchTextDamage, ValidTreesNeedFewSteps) {
  // On sound trees the backtracking stays near the text's length; this is
  // what the step limit is measured against.
  std::mt19937 rng(4);
  const std::string letters = dicttest::Tis("กขคงจดนมยลาิีุ่้ะเ");
  const auto alphabet = TextAlphabet();
  int most = 0;
  for (int round = 0; round < 30; ++round) {
    std::vector<std::string> words;
    for (int i = 0; i < 200; ++i) {
      std::string w(1, letters[rng() % 6]);
      for (int n = rng() % 10; n > 0; --n) w += letters[rng() % letters.size()];
      words.push_back(w);
    }
    const BuildResult r = BuildDictionary(words, {});
    ASSERT_TRUE(r.ok);
    auto d = dicttest::FromFileBytes(DictionaryFileBytes(r));
    for (int i = 0; i < 200; ++i) {
      std::string text;
      while (text.size() < 240) text += words[rng() % words.size()];
      std::vector<uint8_t> code(text.begin(), text.begin() + 240);
      for (auto& b : code) b = DictCode(b);
      code.push_back(0);
      most = std::max(most, CheckCall(*d, code));
      most = std::max(most, CheckCall(*d, RandomText(rng, alphabet)));
    }
  }
  EXPECT_LT(most, 20 * kCheckTextMax);
  RecordProperty("most_steps", most);
}

}  // namespace
}  // namespace speller
