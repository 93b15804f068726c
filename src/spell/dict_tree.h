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

}  // namespace speller
