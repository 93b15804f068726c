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

void CompareEverywhere(const Dictionary& d, std::mt19937& rng, int probes) {
  for (int n = 0; n < probes; ++n) {
    // Nodes anywhere, many close to the end where the skip must stop.
    const int32_t node = n % 4 == 0 ? kDictTrieSize - 1 - static_cast<int32_t>(rng() % 200)
                                    : static_cast<int32_t>(rng() % kDictTrieSize);
    const int k = static_cast<int>(rng() % 64);
    const bool listMode = (TreeByte(d, node) & 0x80) != 0;
    const int32_t expected = dicttest::ReferenceNext(d, node, listMode, k);
    ASSERT_EQ(NextLetterNode(d, node, listMode, k), expected) << "node " << node << " letter " << k;
    ASSERT_EQ(NextLetterNodeWithoutAvx2(d, node, listMode, k), expected)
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
