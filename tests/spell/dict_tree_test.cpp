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

// Every child the table holds is the child the step finds, for every letter.
// On a sound tree the table holds every list node a walk from the index can
// reach, so the matcher never searches a list there; on a damaged one it may
// leave some to the search in place (they cost it too much to walk).
void CheckChildTable(const Dictionary& d, bool whole, int everyNth = 1) {
  ASSERT_FALSE(d.children.empty());
  auto held = [&](int32_t node) { return d.children.Child(node, 0) != ChildTable::kNotHeld; };
  auto expectHeld = [&](int32_t node) {
    if (whole && node >= 0 && node < kDictTrieSize && (d.trie[size_t(node)] & 0x80)) {
      ASSERT_TRUE(held(node)) << "node " << node << " is not held";
    }
  };
  for (int k = 0; k < 64; ++k) ASSERT_NO_FATAL_FAILURE(expectHeld(FirstLetterNode(d, k)));
  for (int32_t node = 0; node < kDictTrieSize; ++node) {
    if (!held(node) || node % everyNth != 0) continue;
    ASSERT_TRUE(d.trie[size_t(node)] & 0x80) << "node " << node << " is no list node";
    for (int k = 0; k < 64; ++k) {
      const int32_t child = d.children.Child(node, k);
      ASSERT_EQ(child, dicttest::ReferenceNext(d, node, true, k)) << "node " << node << " letter " << k;
      ASSERT_EQ(NextLetterNodeByTable(d, node, true, k), child);
      ASSERT_NO_FATAL_FAILURE(expectHeld(child));
      // A chain's child leads on to a list node held as well.
      for (int32_t c = child; c >= 0 && c + 1 < kDictTrieSize && !(d.trie[size_t(c)] & 0xC0); ++c)
        ASSERT_NO_FATAL_FAILURE(expectHeld(c + 1));
    }
  }
}

TEST(ChildTable, HoldsTheStepsChildrenOnRandomDamagedAndRealTrees) {
  std::mt19937 rng(13);
  const std::vector<uint8_t> heavy = {0x80, 0xC0, 0x9F, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x78, 0x79, 0x00, 0x41};
  for (int tree = 0; tree < 9; ++tree) {
    auto d = std::make_unique<Dictionary>();
    for (auto& e : d->index) e = static_cast<uint16_t>(rng() % (kDictTrieSize + 500));
    for (size_t i = 0; i < d->trie.size(); ++i)
      d->trie[i] = tree % 3 == 0 ? static_cast<uint8_t>(rng()) : heavy[rng() % heavy.size()];
    BuildChildTable(*d);
    ASSERT_NO_FATAL_FAILURE(CheckChildTable(*d, false, 7)) << "tree " << tree;
  }
  std::ifstream in(SPELLER_BUILD_DIR "/Varnix.DCT", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  if (file.size() <= kDictIndexBytes) GTEST_SKIP() << "no Varnix.DCT in the build folder";
  for (int round = 0; round < 6; ++round) {
    std::vector<uint8_t> damaged = file;
    for (int flips = round * 5; flips > 0; --flips) damaged[rng() % damaged.size()] = static_cast<uint8_t>(rng());
    auto d = dicttest::FromFileBytes(damaged);
    BuildChildTable(*d);
    ASSERT_NO_FATAL_FAILURE(CheckChildTable(*d, round == 0, round == 0 ? 1 : 5)) << "round " << round;
  }
}

// The table belongs to the tree it was built from: a copy, whose tree may be
// changed, has none until it builds its own; a move takes it along.
TEST(ChildTable, ACopyStartsWithoutOne) {
  auto d = dicttest::Build({"กา", "กิน", "ข้าว"});
  BuildChildTable(*d);
  ASSERT_FALSE(d->children.empty());
  Dictionary copy = *d;
  EXPECT_TRUE(copy.children.empty());
  copy = *d;
  EXPECT_TRUE(copy.children.empty());
  Dictionary moved = std::move(*d);
  EXPECT_FALSE(moved.children.empty());
}

}  // namespace
}  // namespace speller
