#include "spell/dict_tree.h"

#include <array>

namespace speller {

namespace {

// Depth change of one byte while skipping a list child's subtree: a closing
// byte closes its count of lists, any other byte with bit 7 opens one.
constexpr std::array<int8_t, 256> MakeDepthDelta() {
  std::array<int8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    int closes = ClosingCount(static_cast<uint8_t>(b));
    t[b] = static_cast<int8_t>(closes ? -closes : (b & kNodeList) ? 1 : 0);
  }
  return t;
}
constexpr std::array<int8_t, 256> kDepthDelta = MakeDepthDelta();

}  // namespace

int32_t NextLetterNode(const Dictionary& d, int32_t node, bool listMode, int k) {
  const uint8_t* trie = d.trie.data();
  int32_t i = node + 1;
  if (!listMode) {
    // Chain: the one child follows at once.
    return (TreeByte(d, i) & kNodeLetter) == k ? i : kNoNode;
  }
  for (;;) {
    uint8_t b = TreeByte(d, i);
    int letter = b & kNodeLetter;
    if (letter == k) return i;
    if (k < letter) return kNoNode;  // children are sorted
    if (b & kNodeList) {
      // Skip the child's subtree by counting lists opened and closed; at
      // exactly 0 the next byte is the next sibling, below 0 the parent's
      // list has ended too.
      int depth = 1;
      do {
        if (++i >= kDictTrieSize) return kNoNode;
        depth += kDepthDelta[trie[i]];
      } while (depth > 0);
      if (depth < 0) return kNoNode;
      ++i;
      continue;
    }
    if (!(b & kNodeEnd)) {
      // Chain child: its tail runs to the first byte that ends a word.
      do {
        if (++i >= kDictTrieSize) return kNoNode;
      } while (!(trie[i] & kNodeEnd));
    }
    ++i;
    if (ClosingCount(TreeByte(d, i))) return kNoNode;
  }
}

}  // namespace speller
