// The two tree steps of the matcher, in place on the loaded tree. Every read
// past the tree's 30000 bytes gives 0; a skip that runs off the end gives
// "not found", since zeros can never end it.
#pragma once
#include <cstdint>

#include "spell/dictionary.h"

namespace speller {

inline constexpr int32_t kNoNode = -1;

inline uint8_t TreeByte(const Dictionary& d, int32_t at) {
  return at < kDictTrieSize ? d.trie[at] : 0;
}

// Node of first letter k, or kNoNode when no word begins with it. Letter 0
// always stands at offset 0; the node's own letter bits are not looked at.
inline int32_t FirstLetterNode(const Dictionary& d, int k) {
  if (k == 0) return 0;
  uint16_t at = d.index[k];
  return at == 0 ? kNoNode : at;
}

// Child of node with letter k, or kNoNode. listMode is bit 7 of the node's
// byte: its children form a sorted list rather than a chain.
int32_t NextLetterNode(const Dictionary& d, int32_t node, bool listMode, int k);
// The same step as taken on processors without AVX2 (16 bytes at a time
// with SSE2), so that it can be checked on any machine.
int32_t NextLetterNodeWithoutAvx2(const Dictionary& d, int32_t node, bool listMode, int k);

// Builds d.children from d.index and d.trie: the children of every list
// node reachable from the first-letter index, by one walk of each list.
// Called when the dictionary is loaded, and again by whoever changes the
// tree afterwards.
void BuildChildTable(Dictionary& d);

// The next-letter step with the child table: the same result as
// NextLetterNode, looked up for the list nodes the table holds.
inline int32_t NextLetterNodeByTable(const Dictionary& d, int32_t node, bool listMode, int k) {
  if (!listMode) return (TreeByte(d, node + 1) & kNodeLetter) == k ? node + 1 : kNoNode;
  const int32_t child = d.children.Child(node, k);
  return child != ChildTable::kNotHeld ? child : NextLetterNode(d, node, listMode, k);
}

// The same step for a walk down the tree: it keeps the table entry and the
// kind (list and end bits) of the child it gave, so that the step from that
// child starts at its entry and the kind need not be read from the tree.
class TableWalk {
 public:
  int32_t operator()(const Dictionary& d, int32_t node, bool listMode, int k) {
    if (!listMode) return (TreeByte(d, node + 1) & kNodeLetter) == k ? node + 1 : kNoNode;
    const uint32_t entry = node == node_ ? entry_ : d.children.EntryOf(node);
    if (entry == 0) {
      node_ = kNoNode;
      return NextLetterNode(d, node, listMode, k);
    }
    node_ = d.children.ChildAt(entry, k, entry_, kind_);
    return node_;
  }
  // The list and end bits of the node byte at node.
  uint8_t Kind(const Dictionary& d, int32_t node) const {
    return node == node_ ? uint8_t(kind_) : uint8_t(TreeByte(d, node) & (kNodeList | kNodeEnd));
  }

 private:
  // The last child given, with its entry and kind (not kept in a byte: a
  // byte store may alias anything, so the matcher's state would be read
  // again after every step).
  int32_t node_ = kNoNode;
  uint32_t entry_ = 0, kind_ = 0;
};

}  // namespace speller
