// The Thai dictionary as loaded: the first-letter index and the letter tree,
// searched in place.
//
// File layout (Varnix.DCT, no header): 64 little-endian 16-bit offsets, one
// per first letter, then the tree bytes. A tree byte is a node:
//   bit 7  a list of children follows; bit 6  a word ends here;
//   bits 5..0  the letter code.
// 0x80/0xC0 list node, 0x40 leaf, 0x00 chain node (exactly one child, next).
// A list is closed by a leaf byte of a letter no word may end with; the
// value says how many lists it closes (see ClosingCount).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace speller {

inline constexpr int kDictTrieSize = 30000;
inline constexpr int kDictIndexEntries = 64;
inline constexpr int kDictIndexBytes = 2 * kDictIndexEntries;
inline constexpr char kDictionaryFileName[] = "Varnix.DCT";

inline constexpr uint8_t kNodeList = 0x80;
inline constexpr uint8_t kNodeEnd = 0x40;
inline constexpr uint8_t kNodeLetter = 0x3F;

struct Dictionary;

// The children of the tree's list nodes, looked up at once instead of found
// by walking the siblings before them: for every list node the matcher can
// reach from the first-letter index, the set of letters that have a child
// and each such child's offset, exactly as the in-place step finds them (on a
// damaged tree too). Built from the loaded tree (BuildChildTable); a copy of
// a dictionary starts without one, since it belongs to the tree it was built
// from and the copy's tree may be changed.
class ChildTable {
 public:
  // What Child gives for a node the table holds nothing for.
  static constexpr int32_t kNotHeld = -2;

  ChildTable() = default;
  ChildTable(const ChildTable&) {}
  ChildTable& operator=(const ChildTable&) {
    Clear();
    return *this;
  }
  ChildTable(ChildTable&&) = default;
  ChildTable& operator=(ChildTable&&) = default;

  bool empty() const { return entries_.empty(); }
  // The entry of the list node at offset node, 0 when the table holds none.
  uint32_t EntryOf(int32_t node) const {
    return node >= 0 && size_t(node) < entries_.size() ? entries_[size_t(node)] : 0;
  }
  // The child with letter k (0..63) of the node with entry `entry` (not 0),
  // or -1 when there is none; childEntry gets the child's own entry (0 when
  // the child is no list node the table holds) and kind the list and end
  // bits of its node byte, so that the next step needs no look-up of its
  // own.
  int32_t ChildAt(uint32_t entry, int k, uint32_t& childEntry, uint32_t& kind) const {
    const uint32_t* node = &words_[2 * (entry - 1)];
    const uint64_t letters = node[0] | uint64_t{node[1]} << 32;
    const uint64_t bit = uint64_t{1} << k;
    if (!(letters & bit)) {
      childEntry = 0;
      return -1;
    }
    const uint32_t child = node[2 + Ones(letters & (bit - 1))];
    childEntry = child >> kEntryShift;
    kind = ((child >> kKindShift) & 3u) << 6;
    return int32_t(child & kOffsetMask);
  }
  // The child with letter k of the list node at offset node, -1, or kNotHeld.
  int32_t Child(int32_t node, int k) const {
    const uint32_t entry = EntryOf(node);
    uint32_t childEntry = 0, kind = 0;
    return entry == 0 ? kNotHeld : ChildAt(entry, k, childEntry, kind);
  }
  // The memory the table takes, and the list nodes it holds.
  size_t bytes() const { return entries_.size() * sizeof(uint16_t) + words_.size() * sizeof(uint32_t); }
  size_t listNodes() const { return nodes_; }
  void Clear() {
    entries_.clear();
    words_.clear();
    nodes_ = 0;
  }

 private:
  friend void BuildChildTable(Dictionary& d);
  // A child's word: its offset in the low 15 bits (the tree has 30000
  // bytes), the list and end bits of its node byte, and its entry above
  // them. Entries count pairs of words: each node's entry starts on an even
  // word.
  static constexpr int kKindShift = 15, kEntryShift = 17;
  static constexpr uint32_t kOffsetMask = (1u << kKindShift) - 1;
  static constexpr size_t kMaxWords = size_t{2} << (32 - kEntryShift);
  // The bits set in x, in a handful of operations on any processor (the
  // popcount instruction is not in every x86-64).
  static uint32_t Ones(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return uint32_t((x * 0x0101010101010101ull) >> 56);
  }
  // Per tree offset: 1 + half the index in words_ of the node's entry, or 0
  // (at most kMaxWords / 2).
  std::vector<uint16_t> entries_;
  // Each node's entry: the 64 bits of the letters that have a child (low
  // word first), then one word a child, in letter order.
  std::vector<uint32_t> words_;
  size_t nodes_ = 0;
};

struct Dictionary {
  // Offset into trie of the node of each first letter (entry 0 unused).
  std::array<uint16_t, 64> index{};
  // Node bytes; zero beyond what the file held.
  std::array<uint8_t, kDictTrieSize> trie{};
  // Empty until BuildChildTable; the matcher walks the tree in place then.
  ChildTable children;
};

// How many lists a closing byte closes, or 0 for any other byte.
constexpr int ClosingCount(uint8_t b) {
  switch (b) {
    case 0x6E: return 1;
    case 0x6F: return 2;
    case 0x70: return 3;
    case 0x71: return 4;
    case 0x72: return 5;
    case 0x78: return 6;
    case 0x79: return 7;
    default: return 0;
  }
}

// The closing byte for n lists (1..7).
constexpr uint8_t ClosingByte(int n) {
  constexpr uint8_t bytes[8] = {0, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x78, 0x79};
  return bytes[n];
}
inline constexpr int kMaxListsClosed = 7;

// Letters no word may end with: their leaf bytes are the closing bytes.
constexpr bool ForbiddenLastLetter(int letter) {
  return (letter >= 46 && letter <= 50) || letter == 56 || letter == 57;
}

// Decodes the 128 index bytes of a dictionary file into d.index.
void DecodeDictIndex(const uint8_t* bytes, Dictionary& d);

}  // namespace speller
