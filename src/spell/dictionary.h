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
#include <cstdint>

namespace speller {

inline constexpr int kDictTrieSize = 30000;
inline constexpr int kDictIndexEntries = 64;
inline constexpr int kDictIndexBytes = 2 * kDictIndexEntries;
inline constexpr char kDictionaryFileName[] = "Varnix.DCT";

inline constexpr uint8_t kNodeList = 0x80;
inline constexpr uint8_t kNodeEnd = 0x40;
inline constexpr uint8_t kNodeLetter = 0x3F;

struct Dictionary {
  // Offset into trie of the node of each first letter (entry 0 unused).
  std::array<uint16_t, 64> index{};
  // Node bytes; zero beyond what the file held.
  std::array<uint8_t, kDictTrieSize> trie{};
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
