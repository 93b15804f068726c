#include "spell/dict_tree.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Skips the subtree of the list child at i: returns the offset of the first
// byte that brings the depth to 0 or below, with the depth there, or kNoNode
// when the tree ends first.
inline int32_t SkipListBytewise(const uint8_t* trie, int32_t i, int& depth) {
  do {
    if (++i >= kDictTrieSize) return kNoNode;
    depth += kDepthDelta[trie[i]];
  } while (depth > 0);
  return i;
}

#if defined(__SSE2__)
// The same count, 16 bytes at a time: the skips over sibling subtrees are
// where the matcher spends its time. The depth changes of the 16 bytes are
// summed up as running totals, so the first byte at which depth + total
// drops to 0 is found at once.
inline int32_t SkipList16(const uint8_t* trie, int32_t i, int& depth) {
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 < kDictTrieSize) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(trie + i + 1));
    // Closing bytes 0x6E..0x72 close 1..5 lists, 0x78 six, 0x79 seven.
    const __m128i t = _mm_sub_epi8(b, _mm_set1_epi8(0x6E));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(4)), t);
    __m128i closes = _mm_and_si128(low, _mm_add_epi8(t, _mm_set1_epi8(1)));
    closes = _mm_or_si128(closes, _mm_and_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(0x78)), _mm_set1_epi8(6)));
    closes = _mm_or_si128(closes, _mm_and_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(0x79)), _mm_set1_epi8(7)));
    // Any other byte with bit 7 opens a list (no closing byte has bit 7).
    const __m128i opens = _mm_and_si128(_mm_cmplt_epi8(b, zero), _mm_set1_epi8(1));
    __m128i run = _mm_sub_epi8(opens, closes);
    run = _mm_adds_epi8(run, _mm_slli_si128(run, 1));
    run = _mm_adds_epi8(run, _mm_slli_si128(run, 2));
    run = _mm_adds_epi8(run, _mm_slli_si128(run, 4));
    run = _mm_adds_epi8(run, _mm_slli_si128(run, 8));
    // Running totals lie within -112..16, so a depth above 113 cannot reach
    // 0 in this block; capping it keeps the sums within 8 bits.
    const int capped = depth < 113 ? depth : 113;
    const __m128i level = _mm_adds_epi8(_mm_set1_epi8(static_cast<char>(capped)), run);
    const int hit = _mm_movemask_epi8(_mm_cmplt_epi8(level, _mm_set1_epi8(1)));
    if (hit) {
      alignas(16) int8_t totals[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(totals), run);
      const int j = __builtin_ctz(static_cast<unsigned>(hit));
      depth += totals[j];
      return i + 1 + j;
    }
    depth += static_cast<int8_t>(_mm_extract_epi16(run, 7) >> 8);
    i += 16;
  }
  return SkipListBytewise(trie, i, depth);
}

inline int32_t SkipList(const uint8_t* trie, int32_t i, int& depth) {
  return SkipList16(trie, i, depth);
}
#else
inline int32_t SkipList(const uint8_t* trie, int32_t i, int& depth) {
  return SkipListBytewise(trie, i, depth);
}
#endif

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
      i = SkipList(trie, i, depth);
      if (i == kNoNode || depth < 0) return kNoNode;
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
