// The slips Thai writers make, with what each costs: a slip writers make
// without meaning to (a tone or vowel mark left out, added or changed for a
// like one, marks typed in the wrong order, ไ for ใ, a letter that sounds or
// looks like the one meant, a neighbour on the Kedmanee keyboard, a doubled
// letter, SARA AM typed as NIKHAHIT and SARA AA) is cheap; any other change
// of one letter costs more. Costs are in the units of word costs (hundredths
// of -ln of a probability), so that a slip and a word's frequency weigh
// against each other.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/word_list.h"

namespace speller {

// ใ for ไ (or ไ for ใ): the vowel that twenty words take and writers
// forget, a slip of spelling more than of the fingers.
inline constexpr int kLikeliestEdit = 250;
inline constexpr int kCheapEdit = 350;
inline constexpr int kPlainEdit = 800;

// Whether writers mix up the two letters or marks: they sound or look
// alike (ส ศ ษ ซ, น ณ, the tone marks, ใ ไ ...) or lie side by side on the
// Kedmanee keyboard.
bool LikelyConfused(uint8_t a, uint8_t b);

// The cost of turning `meant` into `typed` by at most `edits` slips (each a
// letter left out, added, changed, or two neighbours swapped), or -1 when
// more are needed or the cost passes `limit`.
int SlipCost(std::string_view meant, std::string_view typed, int edits, int limit);

// SARA AM typed as NIKHAHIT and SARA AA, with a tone mark between them or
// not (as some keyboards and text copied from PDF files give it), written
// as the one character words are stored with; *changes counts the places.
std::string JoinSaraAm(std::string_view run, int* changes);

// Every string one slip from s whose change lies within [lo, hi) (an
// insertion at hi included), with the slip's cost, handed to take.
void ForEachSlip(std::string_view s, size_t lo, size_t hi,
                 const std::function<void(const std::string&, int)>& take);

struct NearWord {
  uint32_t id = 0;
  int cost = 0;  // SlipCost from the word to the string
};

// The words of the list within `edits` (1 or 2) slips of s, other than s
// itself, each once, with their slip costs; none whose slip costs more
// than `limit` or whose own cost is more than `mostCost`.
std::vector<NearWord> NearWords(const WordList& list, std::string_view s, int edits, int limit,
                                int mostCost = 65535);

}  // namespace speller
