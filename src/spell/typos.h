// The single-letter typos the word list's measurements put into correct text
// (dictquality, suggestquality and the word choice of dictchoose): a
// consonant replaced by another in use, a Thai letter deleted, two different
// Thai neighbours swapped, a vowel or tone mark inserted after a Thai letter.
// The place and the letter come from the caller's generator, so a seed gives
// the same typos in every tool.
#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace speller {

enum class TypoKind : uint8_t { ReplacedConsonant, DeletedLetter, SwappedNeighbours, InsertedMark };
inline constexpr int kTypoKinds = 4;
// "replaced consonant", "deleted letter", "swapped neighbours", "inserted mark".
const char* TypoKindName(TypoKind kind);

struct Typo {
  std::vector<uint8_t> line;  // the line with the typo (TIS-620)
  int low, high;              // bytes of the changed line the typo touches
};

// A place below size among those that satisfy ok, each as likely, or
// nullopt when none does; one draw of rng. The typo makers (and the slips of
// the word choice) take their places with it.
template <typename Ok>
std::optional<size_t> PickPlace(std::mt19937& rng, size_t size, Ok ok) {
  std::vector<size_t> places;
  for (size_t i = 0; i < size; ++i)
    if (ok(i)) places.push_back(i);
  if (places.empty()) return std::nullopt;
  return places[rng() % places.size()];
}

// The line with one typo of the kind, or nullopt when the line has no place
// for it.
std::optional<Typo> MakeTypo(std::mt19937& rng, std::span<const uint8_t> line, TypoKind kind);

}  // namespace speller
