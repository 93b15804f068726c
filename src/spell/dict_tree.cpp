#include "spell/dict_tree.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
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

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define SPELLER_HAVE_AVX2_SKIP 1
// The whole search of a list from its child at i, on processors with AVX2. Levels are counted from the list's own: a sibling's subtree ends
// where the level comes back to 0. One block of 32 bytes gives the running
// level at each of its bytes, so every list sibling that starts inside it
// is skipped without another pass; leaves, chains and block edges go back
// to the plain steps.
__attribute__((target("avx2"))) int32_t FindInList32(const uint8_t* trie, int32_t i, int k) {
  // Indexed by (byte - 0x6E + 4) & 15 for bytes 0x6E..0x79; every other byte
  // gets an index with bit 7 set, which looks up 0.
  const __m256i closeCount = _mm256_setr_epi8(0, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 6, 7,
                                              0, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 6, 7);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i last = _mm256_set1_epi8(15);
  for (;;) {
    const uint8_t b = i < kDictTrieSize ? trie[i] : 0;
    const int letter = b & kNodeLetter;
    if (letter == k) return i;
    if (k < letter) return kNoNode;  // children are sorted
    if (!(b & kNodeList)) {
      if (!(b & kNodeEnd)) {
        // Chain child: its tail runs to the first byte that ends a word.
        do {
          if (++i >= kDictTrieSize) return kNoNode;
        } while (!(trie[i] & kNodeEnd));
      }
      ++i;
      if (ClosingCount(i < kDictTrieSize ? trie[i] : 0)) return kNoNode;
      continue;
    }
    // The level after the byte at i (the list child opens one).
    int depth = 1;
    int32_t next = kNoNode;  // the sibling after the skipped subtrees
    // Up to 120 no running total can pass 127 before the level reaches 0, so
    // the 8-bit sums are exact wherever they are read; deeper levels
    // (damaged trees only) go to the 16-byte count, which takes any depth.
    while (next == kNoNode && i + 32 < kDictTrieSize && depth <= 120) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(trie + i + 1));
      const __m256i index =
          _mm256_adds_epu8(_mm256_sub_epi8(bytes, _mm256_set1_epi8(0x6E)), _mm256_set1_epi8(0x74));
      // Running totals of lists closed minus lists opened (bytes with bit 7
      // open one: the compare gives -1 for them), first within each 16-byte
      // half (-16..112, exact), then with the first half's total carried on.
      __m256i run = _mm256_add_epi8(_mm256_shuffle_epi8(closeCount, index), _mm256_cmpgt_epi8(zero, bytes));
      run = _mm256_add_epi8(run, _mm256_slli_si256(run, 1));
      run = _mm256_add_epi8(run, _mm256_slli_si256(run, 2));
      run = _mm256_add_epi8(run, _mm256_slli_si256(run, 4));
      run = _mm256_add_epi8(run, _mm256_slli_si256(run, 8));
      const __m256i halfTotals = _mm256_shuffle_epi8(run, last);
      run = _mm256_adds_epi8(run, _mm256_permute2x128_si256(halfTotals, halfTotals, 0x08));
      // Bytes where the level is 0 or below.
      uint64_t ends = static_cast<uint32_t>(
          _mm256_movemask_epi8(_mm256_cmpgt_epi8(run, _mm256_set1_epi8(static_cast<char>(depth - 1)))));
      alignas(32) int8_t totals[32];
      _mm256_store_si256(reinterpret_cast<__m256i*>(totals), run);
      while (ends) {
        const int j = __builtin_ctzll(ends);
        if (depth - totals[j] < 0) return kNoNode;  // the list itself ended
        // The next sibling follows at j + 1; another list child with a
        // smaller letter is skipped within this block, its subtree ending
        // at the next byte of level 0 or below.
        const int32_t sibling = i + 2 + j;
        if (j == 31) {
          next = sibling;
          break;
        }
        const uint8_t s = trie[sibling];
        if ((s & kNodeLetter) == k) return sibling;
        if (k < (s & kNodeLetter)) return kNoNode;
        if (!(s & kNodeList)) {
          next = sibling;
          break;
        }
        ends &= ~((uint64_t{2} << (j + 1)) - 1);
      }
      if (next != kNoNode) break;
      depth -= totals[31];
      i += 32;
    }
    if (next == kNoNode) {
      i = SkipList16(trie, i, depth);
      if (i == kNoNode || depth < 0) return kNoNode;
      next = i + 1;
    }
    i = next;
  }
}

// Read before this is set (from another file's start-up code), the 16-byte
// count is used, which gives the same results.
const bool kHaveAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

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
#if defined(SPELLER_HAVE_AVX2_SKIP)
  if (kHaveAvx2 && listMode) return FindInList32(d.trie.data(), node + 1, k);
#endif
  return NextLetterNodeWithoutAvx2(d, node, listMode, k);
}

namespace {

// The list child after the one at i, or kNoNode where the list ends: the
// steps over a child's subtree that the in-place search takes, which do not
// depend on the letter looked for. reached: the last byte looked at.
int32_t NextSibling(const Dictionary& d, int32_t i, int32_t& reached) {
  const uint8_t b = TreeByte(d, i);
  reached = kDictTrieSize;
  if (b & kNodeList) {
    int depth = 1;
    i = SkipList(d.trie.data(), i, depth);
    if (i == kNoNode) return kNoNode;
    reached = i;
    return depth < 0 ? kNoNode : i + 1;
  }
  if (!(b & kNodeEnd)) {
    do {
      if (++i >= kDictTrieSize) return kNoNode;
    } while (!(d.trie[size_t(i)] & kNodeEnd));
  }
  reached = ++i;
  return ClosingCount(TreeByte(d, i)) ? kNoNode : i;
}

}  // namespace

void BuildChildTable(Dictionary& d) {
  ChildTable& t = d.children;
  t.Clear();
  t.entries_.assign(kDictTrieSize, 0);
  // The nodes a walk can reach: the first-letter nodes, the child of a chain
  // node, and every child a list node's step can give; nearest the index
  // first.
  std::vector<bool> seen(kDictTrieSize, false);
  std::vector<int32_t> todo;
  auto reach = [&](int32_t node) {
    if (node >= 0 && node < kDictTrieSize && !seen[size_t(node)]) {
      seen[size_t(node)] = true;
      todo.push_back(node);
    }
  };
  for (int k = 0; k < kDictIndexEntries; ++k) reach(FirstLetterNode(d, k));
  // A sound tree's lists span a few hundred thousand bytes in all; a damaged
  // one can make each of thousands of lists run to the tree's end. Past this
  // many bytes walked the remaining nodes are left to the search in place,
  // which gives the same children.
  int64_t budget = int64_t{64} * kDictTrieSize;
  for (size_t next = 0; next < todo.size() && budget > 0; ++next) {
    const int32_t node = todo[next];
    const uint8_t b = d.trie[size_t(node)];
    if (!(b & kNodeList)) {
      if (!(b & kNodeEnd)) reach(node + 1);  // a leaf is never stepped from
      continue;
    }
    // The search for letter k stops at the first child whose letter is k or
    // above: found if it is k, not found otherwise. One walk of the children
    // in their order settles every letter.
    uint64_t letters = 0;
    std::array<int32_t, 64> found{};
    int count = 0;
    int settled = -1;  // letters up to this one are settled
    for (int32_t i = node + 1; i != kNoNode && settled < 63 && budget > 0;) {
      const int letter = TreeByte(d, i) & kNodeLetter;
      if (letter > settled) {
        letters |= uint64_t{1} << letter;
        found[size_t(count++)] = i;
        settled = letter;
      }
      int32_t reached = i;
      const int32_t after = NextSibling(d, i, reached);
      budget -= reached - i + 1;
      i = after;
    }
    if (budget <= 0) break;  // this node's walk was cut short: not held
    // Entries are numbered within the bits a child's word has for them.
    if (t.words_.size() % 2) t.words_.push_back(0);
    if (t.words_.size() + 2 + size_t(count) >= ChildTable::kMaxWords) break;
    t.entries_[size_t(node)] = uint16_t(t.words_.size() / 2 + 1);
    t.words_.push_back(uint32_t(letters));
    t.words_.push_back(uint32_t(letters >> 32));
    for (int j = 0; j < count; ++j) {
      t.words_.push_back(uint32_t(found[size_t(j)]));  // the entry is added below
      reach(found[size_t(j)]);
    }
    ++t.nodes_;
  }
  // Each child's word gets the kind of its node and the child's own entry.
  for (int32_t node = 0; node < kDictTrieSize; ++node) {
    const uint32_t entry = t.entries_[size_t(node)];
    if (entry == 0) continue;
    const size_t at = 2 * (entry - 1);
    const uint64_t letters = t.words_[at] | uint64_t{t.words_[at + 1]} << 32;
    const uint32_t children = ChildTable::Ones(letters);
    for (uint32_t j = 0; j < children; ++j) {
      uint32_t& w = t.words_[at + 2 + j];
      const int32_t child = int32_t(w);
      w |= uint32_t(TreeByte(d, child) >> 6) << ChildTable::kKindShift;
      w |= t.EntryOf(child) << ChildTable::kEntryShift;
    }
  }
}

int32_t NextLetterNodeWithoutAvx2(const Dictionary& d, int32_t node, bool listMode, int k) {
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
