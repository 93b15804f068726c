// The Thai dictionary as loaded: the first-letter index and the letter tree,
// searched in place.
#pragma once
#include <array>
#include <cstdint>

namespace speller {

inline constexpr int kDictTrieSize = 30000;

struct Dictionary {
  // Offset into trie of the node of each first letter (entry 0 unused).
  std::array<uint16_t, 64> index{};
  // Node bytes; zero beyond what the file held.
  std::array<uint8_t, kDictTrieSize> trie{};
};

}  // namespace speller
