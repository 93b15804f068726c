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
#include <bit>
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

  bool empty() const { return slots_.empty(); }
  // The child with letter k (0..63) of the list node at offset node, -1 (no
  // such child), or kNotHeld.
  int32_t Child(int32_t node, int k) const {
    if (node < 0 || size_t(node) >= slots_.size() || slots_[size_t(node)] == 0) return kNotHeld;
    const Node& n = nodes_[slots_[size_t(node)] - 1u];
    const uint64_t bit = uint64_t{1} << k;
    if (!(n.letters & bit)) return -1;
    return children_[n.first + uint32_t(std::popcount(n.letters & (bit - 1)))];
  }
  // The memory the table takes.
  size_t bytes() const {
    return slots_.size() * sizeof(uint16_t) + nodes_.size() * sizeof(Node) + children_.size() * sizeof(uint16_t);
  }
  size_t listNodes() const { return nodes_.size(); }
  void Clear() {
    slots_.clear();
    nodes_.clear();
    children_.clear();
  }

 private:
  friend void BuildChildTable(Dictionary& d);
  struct Node {
    uint64_t letters = 0;  // bit k: a child with letter k
    uint32_t first = 0;    // its children's offsets, by letter, from children_[first]
  };
  std::vector<uint16_t> slots_;  // per tree offset: 1 + the node's entry, 0 for none
  std::vector<Node> nodes_;
  std::vector<uint16_t> children_;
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
