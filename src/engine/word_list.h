// The engine's word list: Thai words (TIS-620) with how often each is
// written, a letter tree to find every word that starts at a place of a
// line, and a deletion index to find the words one letter away from a
// string. One read-only file, used where it lies (mapped, or a block of
// memory such as a browser's fetch gives), checked whole before use.
//
// File layout (all integers little-endian, every section on 4 bytes):
//   header: "TVWL" magic, version, then the counts and section offsets below
//   tree[treeWords]        u32  the nodes, each where its parent points:
//                               (word id + 1, or 0) << 9 | edge count, the
//                               edges' letters (rising, four to a u32; for
//                               more than eight edges, a bitmap of the 256
//                               letters and the count of edges before each
//                               eight of them, 32 bytes each), then each
//                               edge's child (a place in tree, after the
//                               node). A node's most used child comes right
//                               after it, so that a walk through the
//                               frequent words reads memory in order.
//   wordText[words + 1]    u32  where each word's bytes start in text
//   wordCost[words]        u16  -ln(how often the word is written), in 1/100
//   wordFlags[words]       u8   kWordCounted and the rest below
//   text[textBytes]        u8   the words' bytes, in id order
//   deletes[deletes]       2 u32  the key (DeletionKey times an odd number)
//                               of a word with one letter taken out, and that
//                               word's id; sorted by key, then id
//   deleteFirst[2^bits+1]  u32  where the keys with each value of their top
//                               `bits` bits begin, so a look-up reads a few
//   tiers[tiers]           4 u32  a filter of the index's keys for the words
//                               up to a cost: that cost, the filter's size
//                               (2^fbits bits), where it lies, and 0; the
//                               costs rise, and the last tier holds all words
//   filter[2^fbits/64]     u64  for each tier: four bits of one word set for
//                               every key of its words: a quick "no word this
//                               frequent shares a key with this".
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace speller {

inline constexpr char kEngineDictionaryFileName[] = "Varnix-full.dict";

// Word flags.
inline constexpr uint8_t kWordCounted = 1;  // its frequency was measured, not guessed
inline constexpr uint8_t kWordName = 2;     // a name or loanword (kept even when rare)

// The hash the deletion index is keyed by: a polynomial one (32 bits), so
// that the keys of a string with each of its letters taken out come from
// its prefixes and suffixes in one pass.
uint32_t DeletionKey(std::string_view bytes);
// The key of s itself, then the key of s with each letter taken out (once
// for a run of equal letters, which all give the same string), in out; of
// a string of more than 64 bytes only the first 64 count.
inline constexpr size_t kMostKeys = 65;
size_t OneLetterKeys(std::string_view s, std::span<uint32_t, kMostKeys> out);
void OneLetterKeys(std::string_view s, std::vector<uint32_t>& out);

// The keys of OneLetterKeys for any stretch of one line, each worked out in
// a step from sums over the line made once: the slip signal asks them of
// many stretches of every line. With prefix[i] the key of line[0..i) and P
// the hash's base, the key of line[a..b) is prefix[b] - prefix[a] * P^(b-a),
// and with line[i] taken out prefix[b] - prefix[a] * P^(b-a-1) + drop[i] *
// P^(b-i-1), where drop[i] = prefix[i] - prefix[i+1].
class LineKeys {
 public:
  LineKeys() = default;
  explicit LineKeys(std::string_view line) { Reset(line); }
  // Made anew for another line, in the room this one had.
  void Reset(std::string_view line);
  // The room given back when it is larger than a line of `most` bytes needs.
  void KeepRoomFor(size_t most) {
    if (prefix_.capacity() > most + 1) prefix_ = {}, drop_ = {};
  }
  // OneLetterKeys(line.substr(a, b - a), out), the same keys in the same order.
  size_t Keys(size_t a, size_t b, std::span<uint32_t, kMostKeys> out) const;
  // Whether take(key) is true for one of those keys, asked in that order
  // until it is (with `once` false, a key that stands twice in a row may be
  // asked twice).
  template <bool once = true, class Take>
  bool AnyKey(size_t a, size_t b, Take take) const {
    b = std::min({b, line_.size(), a + (kMostKeys - 1)});
    if (a >= b) return take(uint32_t{0});
    const size_t n = b - a;
    if (take(prefix_[b] - prefix_[a] * Power(n))) return true;
    const uint32_t common = prefix_[b] - prefix_[a] * Power(n - 1);
    for (size_t i = a; i < b; ++i)
      if ((!once || i == a || line_[i] != line_[i - 1]) && take(common + drop_[i] * Power(b - i - 1))) return true;
    return false;
  }

 private:
  static uint32_t Power(size_t k);
  std::string_view line_;
  std::vector<uint32_t> prefix_, drop_;
};

// A node of the tree with more than kNarrow letters keeps a bitmap of them
// and the count before each group of eight (kWideWords u32) instead of a
// list, so that finding a letter among many is one step.
inline constexpr uint32_t kNarrow = 8, kWideWords = 16;
// The top bit of each of the first n bytes of a u64, for n up to kNarrow.
inline constexpr std::array<uint64_t, kNarrow + 1> kLetterBytes = [] {
  std::array<uint64_t, kNarrow + 1> t{};
  for (uint32_t n = 1; n <= kNarrow; ++n) t[n] = t[n - 1] | uint64_t{0x80} << (8 * (n - 1));
  return t;
}();
inline constexpr std::array<uint8_t, 256> kBitsSet = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v)
    for (int k = 0; k < 8; ++k) t[size_t(v)] += uint8_t(v >> k & 1);
  return t;
}();

class WordList {
 public:
  WordList() = default;
  ~WordList();
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;
  WordList(WordList&& other) noexcept;
  WordList& operator=(WordList&& other) noexcept;

  // Takes a file's bytes, which must outlive the list (nothing is copied).
  // false with *error when the bytes are not a sound word list: every
  // offset, count and index is checked here, so that no later look-up
  // reads outside them.
  bool Adopt(std::span<const uint8_t> bytes, std::string* error);
  // Maps a file read-only and adopts it.
  bool Map(const std::string& path, std::string* error);
  // Keeps a copy of the bytes and adopts the copy.
  bool Copy(std::span<const uint8_t> bytes, std::string* error);

  bool empty() const { return words_ == 0; }
  uint32_t words() const { return words_; }
  size_t bytes() const { return data_.size(); }

  // The tree: node 0 is the root; Child gives -1 when no edge has letter b.
  int32_t Child(int32_t node, uint8_t b) const {
    if (node == 0) return rootChild_[b];
    const uint32_t head = tree_[node];
    const uint32_t count = head & 0x1FF;
    if (count == 1) return (tree_[node + 1] & 0xFF) == b ? int32_t(tree_[node + 2]) : -1;  // most nodes
    if (count <= kNarrow) {
      // The letters, up to eight bytes, compared with b all at once (the
      // lowest byte that is zero after the exclusive or is the one that
      // matches); no branch on where the letter stands, which no predictor
      // could guess. A node without letters reads its own head, ignored.
      const uint64_t lo = tree_[node + (count != 0)];
      const uint64_t hi = tree_[node + (count > 4 ? 2u : uint32_t(count != 0))] & (count > 4 ? 0xFFFFFFFFu : 0u);
      const uint64_t x = (lo | hi << 32) ^ (uint64_t{b} * 0x0101010101010101u);
      const uint64_t zero = (x - 0x0101010101010101u) & ~x & kLetterBytes[count];
      if (zero == 0) return -1;
      return int32_t(tree_[node + 1 + (count + 3) / 4 + uint32_t(std::countr_zero(zero) >> 3)]);
    }
    // A wide node: which letters it has (a bit each), and how many of them
    // come before each group of eight.
    const uint8_t* letters = reinterpret_cast<const uint8_t*>(tree_ + node + 1);
    const uint8_t group = letters[b >> 3], bit = uint8_t(1u << (b & 7));
    if (!(group & bit)) return -1;
    const uint32_t k = letters[32 + (b >> 3)] + kBitsSet[group & (bit - 1)];
    return int32_t(tree_[node + 1 + kWideWords + k]);
  }
  // The id of the word that ends at the node, or -1.
  int32_t WordAt(int32_t node) const { return int32_t(tree_[node] >> 9) - 1; }

  std::string_view Text(uint32_t id) const {
    return {reinterpret_cast<const char*>(text_ + wordText_[id]), wordText_[id + 1] - wordText_[id]};
  }
  // -ln of the word's share of written words, in hundredths.
  int Cost(uint32_t id) const { return wordCost_[id]; }
  uint8_t Flags(uint32_t id) const { return wordFlags_[id]; }
  // The least cost of any word (the most frequent word's), and of any word
  // of n bytes (65535 when there is none; words of 63 bytes or more count
  // as 63).
  int LeastCost() const { return leastCost_; }
  int LeastCostOfLength(size_t n) const { return leastOfLength_[n < kLengths ? n : kLengths - 1]; }
  // The id of a word, or -1.
  int32_t Find(std::string_view word) const;

  // The entries of the index whose deletion key is `key` (a hash: the
  // caller compares the words themselves): the words that give the key
  // with a letter taken out, and the word whose own key it is. Their
  // `key` is the index's own form of it.
  struct Deletion {
    uint32_t key, id;
  };
  std::span<const Deletion> WithDeletionKey(uint32_t key) const;

  // false when no word of cost at most mostCost lies within one slip of s:
  // s and s less a letter are tried against the filter of the index's keys
  // of the least tier of costs that holds those words; it may say true
  // where there is none (and for the words of a tier's greater costs). The
  // filters of the frequent words are small enough to stay in the cache.
  bool MayBeNear(std::string_view s, int mostCost = 65535) const;
  // The same for a string whose keys (OneLetterKeys) are given, or for the
  // stretch [a, b) of a line whose keys are at hand.
  bool MayBeNear(std::span<const uint32_t> keys, int mostCost = 65535) const;
  bool MayBeNear(const LineKeys& keys, size_t a, size_t b, int mostCost = 65535) const;

 private:
  void Release();
  int32_t RootStep(uint8_t b) const;
  std::vector<uint8_t> copy_;
  void* mapped_ = nullptr;
  size_t mappedSize_ = 0;
  std::span<const uint8_t> data_;
  uint32_t treeWords_ = 0, words_ = 0, deletes_ = 0;
  const uint32_t* tree_ = nullptr;
  const uint32_t* wordText_ = nullptr;
  const uint16_t* wordCost_ = nullptr;
  const uint8_t* wordFlags_ = nullptr;
  const uint8_t* text_ = nullptr;
  const Deletion* deletion_ = nullptr;
  const uint32_t* deleteFirst_ = nullptr;
  uint32_t deleteBits_ = 0;
  int leastCost_ = 0;
  static constexpr size_t kLengths = 64;

  std::array<uint16_t, kLengths> leastOfLength_{};
  std::array<int32_t, 256> rootChild_{};
  struct Tier {
    int mostCost = 0;
    uint32_t bits = 0;
    const uint64_t* filter = nullptr;
  };
  static constexpr size_t kMostTiers = 8;
  std::array<Tier, kMostTiers> tiers_{};
  size_t tierCount_ = 0;
  const Tier* TierFor(int mostCost) const;
};

// The costs up to which the builder makes a key filter of its own (words
// written about once in 1,100, 5,000, 22,000, 160,000, 3 million and 66
// million words): the slip signal asks for words far more frequent than
// what it weighs, and most of its strings share keys with rarer words only.
inline constexpr int kTierCosts[] = {700, 850, 1000, 1200, 1500, 1800};

// One word for the builder: its TIS-620 bytes, its cost and flags.
struct WordEntry {
  std::string text;
  int cost = 0;  // as WordList::Cost, 0..65535
  uint8_t flags = 0;
};

// The bytes of a word list file holding the entries (repeats and empty
// words are dropped; the first of a repeat is kept). Words shorter than
// `minDeletionLength` bytes get no deletion entries (one-letter deletions
// of two-letter words match almost anything); every word has its own key.
std::vector<uint8_t> BuildWordList(std::vector<WordEntry> entries, size_t minDeletionLength = 3);

// The entries of a word table (data/engine/words.tsv): one word a line,
// UTF-8: the word, a tab, its cost (hundredths of -ln of its share of
// written words), and optionally a tab and its flags (a number, above).
// Lines starting with # are notes. false, with the line and what is wrong
// with it in *error, at the first line that is not so.
bool ReadWordTable(std::string_view table, std::vector<WordEntry>* entries, std::string* error);

}  // namespace speller
