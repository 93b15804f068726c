// The matcher with the tree's own (fast) next-letter steps, the child table
// and the in-place search, against the same matcher on the byte-by-byte
// step: every call must give the same spans, the same count of bytes read
// and the same result, on sound trees walked by real text and on damaged and
// random trees.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "dict_test_util.h"
#include "files/code_tables.h"

namespace speller {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::unique_ptr<Dictionary> ReadDictionary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  auto d = dicttest::FromFileBytes(file);
  BuildChildTable(*d);
  return d;
}

// The sample documents: real Thai text, LETTER.CKU turned into TIS-620.
std::vector<std::string> SampleText() {
  std::vector<std::string> lines = ReadLines(SPELLER_SOURCE_DIR "/demo/MARKET.TXT");
  for (std::string line : ReadLines(SPELLER_SOURCE_DIR "/demo/LETTER.CKU")) {
    KasetLineToTis(reinterpret_cast<uint8_t*>(line.data()));
    lines.push_back(line);
  }
  return lines;
}

// One call both ways; text is in the dictionary code, zero-terminated. The
// text is a heap block of its exact size so that the sanitizers see any read
// past it. Returns the result.
uint16_t CompareCall(const Dictionary& d, const std::vector<uint8_t>& text) {
  const auto exact = std::make_unique<uint8_t[]>(text.size());
  std::copy(text.begin(), text.end(), exact.get());
  EXPECT_FALSE(d.children.empty()) << "the child table was not built";
  const MatchDetail fast = MatchTextDetail(d, exact.get());
  const MatchDetail plain = MatchTextDetailWith(d, exact.get(), dicttest::ReferenceNext);
  EXPECT_EQ(fast.result, plain.result);
  EXPECT_EQ(fast.held, plain.held);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(fast.spans[i].start, plain.spans[i].start) << "span " << i;
    EXPECT_EQ(fast.spans[i].last, plain.spans[i].last) << "span " << i;
  }
  EXPECT_EQ(fast.steps, plain.steps);
  EXPECT_EQ(fast.stepLimitHit, plain.stepLimitHit);
  EXPECT_EQ(MatchText(d, exact.get()), plain.result);
  // The search in place, as taken for the nodes the table does not hold.
  const MatchDetail inPlace = MatchTextDetailWith(d, exact.get(), NextLetterNode);
  EXPECT_EQ(inPlace.result, plain.result);
  EXPECT_EQ(inPlace.steps, plain.steps);
  // The step of processors without AVX2 too.
  const MatchDetail sse2 = MatchTextDetailWith(d, exact.get(), NextLetterNodeWithoutAvx2);
  EXPECT_EQ(sse2.result, plain.result);
  EXPECT_EQ(sse2.steps, plain.steps);
  return plain.result;
}

// A TIS-620 line walked as the pass walks it: 250 bytes at a time, from each
// span's end onward. Stops at the first difference.
void CompareLine(const Dictionary& d, const std::string& line) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
  size_t at = 0;
  while (at < line.size()) {
    std::array<uint8_t, kCheckBufferSize> buffer{};
    const int whole = ToDictCode(buffer, std::span(bytes + at, line.size() - at));
    size_t length = 0;
    while (buffer[length] != 0) ++length;
    const uint16_t r = CompareCall(d, std::vector<uint8_t>(buffer.begin(), buffer.begin() + length + 1));
    ASSERT_FALSE(::testing::Test::HasFailure()) << "line at byte " << at << ": " << line;
    if (r == 0) {
      if (whole) break;
      at += kCheckTextMax;
      continue;
    }
    if (!whole && SpanStart(r) != 0) {
      at += SpanStart(r);
      continue;
    }
    at += SpanStart(r) + SpanLength(r);
  }
}

// Bytes of the dictionary code that make texts interesting: every Thai
// letter and mark, starters and non-starters, ฯ ล พ ณ, ๆ, spaces, digits
// and English letters.
std::vector<uint8_t> RandomText(std::mt19937& rng) {
  static const std::vector<uint8_t> alphabet = [] {
    std::vector<uint8_t> a;
    for (int b = 0xA1; b <= 0xE4; ++b) a.push_back(static_cast<uint8_t>(b));
    for (uint8_t b : {0x20, 0x31, 0x2E, 0x41, 0x61, 0x7A, 0x5F, 0x90, 0xD6, 0xC3, 0xBC, 0xB1}) a.push_back(b);
    return a;
  }();
  std::vector<uint8_t> text(rng() % 260);
  for (auto& b : text) b = alphabet[rng() % alphabet.size()];
  text.push_back(0);
  return text;
}

// A text that follows the tree: the first letter of a random index entry,
// then the letters of the bytes after its node, so that random trees are
// walked deep rather than failing at the first letter.
std::vector<uint8_t> TextAlongTree(const Dictionary& d, std::mt19937& rng) {
  static const std::array<uint8_t, 64> codeOf = [] {
    std::array<uint8_t, 64> c{};
    for (int b = 255; b >= 0; --b) {
      if (const int k = LetterCode(static_cast<uint8_t>(b)); k >= 0) c[k] = static_cast<uint8_t>(b);
    }
    return c;
  }();
  const int first = static_cast<int>(rng() % 64);
  std::vector<uint8_t> text{codeOf[first]};
  int32_t at = first == 0 ? 0 : d.index[first];
  for (int n = static_cast<int>(rng() % 120); n > 0; --n) {
    // Now and then a letter further on, as if a sibling were wanted.
    at += 1 + (rng() % 4 == 0 ? static_cast<int32_t>(rng() % 200) : 0);
    text.push_back(codeOf[TreeByte(d, at) & 0x3F]);
  }
  text.push_back(0);
  return text;
}

// Words of the stored word list, strung into lines with a space now and then.
std::vector<std::string> LinesOfWords(const std::vector<std::string>& words, std::mt19937& rng, int count) {
  std::vector<std::string> lines;
  for (int n = 0; n < count && !words.empty(); ++n) {
    std::string line;
    for (int w = 1 + rng() % 40; w > 0; --w) {
      line += words[rng() % words.size()];
      if (rng() % 5 == 0) line += ' ';
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(MatcherFastStep, SameAsByteByByteOnTheRealDictionaryAndText) {
  auto d = ReadDictionary(SPELLER_BUILD_DIR "/Varnix.DCT");
  if (!d) GTEST_SKIP() << "no Varnix.DCT in the build folder";
  // Real Thai text where the word counting left it, else the word list.
  std::vector<std::string> lines;
  const std::string work = SPELLER_SOURCE_DIR "/build-dictdata/dictwork/";
  for (const char* name : {"count.tis", "tune.tis", "heldout.tis"}) {
    const auto more = ReadLines(work + name);
    // Every 8th line: a wide sample that the byte-by-byte walk still reads
    // quickly under the sanitizers.
    for (size_t i = 0; i < more.size(); i += 8) lines.push_back(more[i]);
  }
  std::mt19937 rng(21);
  if (lines.empty()) {
    lines = LinesOfWords(ReadLines(SPELLER_SOURCE_DIR "/data/dict/words.txt"), rng, 4000);
  }
  const std::vector<std::string> sample = SampleText();
  ASSERT_FALSE(sample.empty());
  lines.insert(lines.end(), sample.begin(), sample.end());
  for (const auto& line : lines) {
    CompareLine(*d, line);
    if (HasFailure()) return;
  }
  // Thai letters in random order reach lists the words do not.
  for (int i = 0; i < 3000; ++i) CompareCall(*d, RandomText(rng));
}

TEST(MatcherFastStep, SameAsByteByByteOnRandomTrees) {
  std::mt19937 rng(22);
  // From plain noise to trees made mostly of list and closing bytes (depths
  // run high and fall by up to seven at once) and lists never closed.
  const std::vector<uint8_t> heavy = {0x80, 0xC0, 0x9F, 0x6E, 0x6F, 0x70, 0x71, 0x72,
                                      0x78, 0x79, 0x00, 0x41, 0x4C, 0xAC};
  for (int tree = 0; tree < 24; ++tree) {
    auto d = std::make_unique<Dictionary>();
    for (auto& e : d->index) {
      e = static_cast<uint16_t>(tree % 4 == 3 ? kDictTrieSize - 1 - rng() % 300 : rng() % (kDictTrieSize + 2000));
    }
    for (size_t i = 0; i < d->trie.size(); ++i) {
      switch (tree % 4) {
        case 0: d->trie[i] = static_cast<uint8_t>(rng()); break;
        case 1: d->trie[i] = heavy[rng() % heavy.size()]; break;
        case 2: d->trie[i] = rng() % 3 ? heavy[rng() % 6] : static_cast<uint8_t>(rng()); break;
        default: d->trie[i] = rng() % 2 ? 0x80 : static_cast<uint8_t>(0xC0 | (rng() & 0x3F)); break;
      }
    }
    BuildChildTable(*d);
    for (int i = 0; i < 150; ++i) {
      CompareCall(*d, RandomText(rng));
      CompareCall(*d, TextAlongTree(*d, rng));
    }
    if (HasFailure()) return;
  }
}

TEST(MatcherFastStep, SameAsByteByByteOnDamagedBuiltTrees) {
  std::mt19937 rng(23);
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
  for (int round = 0; round < 30; ++round) {
    // Round 0 is the sound tree; then cut short and with more bytes changed.
    std::vector<uint8_t> damaged = file;
    if (round > 0) damaged.resize(kDictIndexBytes + rng() % r.tree.size());
    for (int flips = round; flips > 0; --flips) damaged[rng() % damaged.size()] = static_cast<uint8_t>(rng());
    auto d = dicttest::FromFileBytes(damaged);
    BuildChildTable(*d);
    for (const auto& line : LinesOfWords(words, rng, 12)) CompareLine(*d, line);
    for (int i = 0; i < 40; ++i) CompareCall(*d, RandomText(rng));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace speller
