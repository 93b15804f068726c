// The next-letter step against a byte-by-byte reading of the list rules, on
// random and built trees: the fast skip over sibling subtrees must find the
// same child (or none) everywhere, also near the tree's end.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "dict_test_util.h"
#include "spell/dict_tree.h"

namespace speller {
namespace {

int32_t ReferenceNext(const Dictionary& d, int32_t node, bool listMode, int k) {
  auto at = [&](int32_t i) { return TreeByte(d, i); };
  int32_t i = node + 1;
  if (!listMode) return (at(i) & 0x3F) == k ? i : kNoNode;
  for (;;) {
    const uint8_t b = at(i);
    if ((b & 0x3F) == k) return i;
    if (k < (b & 0x3F)) return kNoNode;
    if (b & 0x80) {
      int depth = 1;
      while (depth > 0) {
        if (++i >= kDictTrieSize) return kNoNode;
        const int closes = ClosingCount(at(i));
        depth += closes ? -closes : (at(i) & 0x80) ? 1 : 0;
      }
      if (depth < 0) return kNoNode;
      ++i;
      continue;
    }
    if (!(b & 0x40)) {
      do {
        if (++i >= kDictTrieSize) return kNoNode;
      } while (!(at(i) & 0x40));
    }
    ++i;
    if (ClosingCount(at(i))) return kNoNode;
  }
}

void CompareEverywhere(const Dictionary& d, std::mt19937& rng, int probes) {
  for (int n = 0; n < probes; ++n) {
    // Nodes anywhere, many close to the end where the skip must stop.
    const int32_t node = n % 4 == 0 ? kDictTrieSize - 1 - static_cast<int32_t>(rng() % 200)
                                    : static_cast<int32_t>(rng() % kDictTrieSize);
    const int k = static_cast<int>(rng() % 64);
    const bool listMode = (TreeByte(d, node) & 0x80) != 0;
    ASSERT_EQ(NextLetterNode(d, node, listMode, k), ReferenceNext(d, node, listMode, k))
        << "node " << node << " letter " << k;
  }
}

TEST(NextLetterNode, SameAsByteByByteOnRandomTrees) {
  std::mt19937 rng(11);
  // Byte mixes from plain noise to trees made mostly of list and closing
  // bytes, where depths run high and fall by up to seven at once.
  const std::vector<uint8_t> heavy = {0x80, 0xC0, 0x9F, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x78, 0x79, 0x00, 0x41};
  for (int tree = 0; tree < 12; ++tree) {
    auto d = std::make_unique<Dictionary>();
    for (size_t i = 0; i < d->trie.size(); ++i) {
      d->trie[i] = tree % 3 == 0 ? static_cast<uint8_t>(rng())
                   : tree % 3 == 1 ? heavy[rng() % heavy.size()]
                                   : (i % 500 < 250 ? 0x80 : 0x79);
    }
    CompareEverywhere(*d, rng, 4000);
  }
}

TEST(NextLetterNode, SameAsByteByByteOnTheRealTree) {
  std::ifstream in(SPELLER_BUILD_DIR "/Varnix.DCT", std::ios::binary);
  if (!in) GTEST_SKIP() << "no Varnix.DCT in the build folder";
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  auto d = dicttest::FromFileBytes(file);
  std::mt19937 rng(12);
  CompareEverywhere(*d, rng, 20000);
}

}  // namespace
}  // namespace speller
