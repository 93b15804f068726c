// The letters of the Latin script in UTF-8 text, as the English words of
// today's files are written: ASCII letters, the accented letters of
// Latin-1, Latin Extended-A and B and Latin Extended Additional, and the
// combining accents that may follow them; and their simple case, as
// Hunspell compares a word with the personal words.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace speller {

bool IsLatinLetterCode(uint32_t c);
// U+0300..U+036F, the accents that combine with the letter before them.
constexpr bool IsCombiningAccent(uint32_t c) { return c >= 0x0300 && c <= 0x036F; }
// The two apostrophes that may stand inside an English word: ' and ’.
constexpr bool IsApostrophe(uint32_t c) { return c == 0x27 || c == 0x2019; }

// A letter's capital and small forms (itself when it has none).
uint32_t LatinUpper(uint32_t c);
uint32_t LatinLower(uint32_t c);

// The UTF-8 text with each Latin letter made capital or small; bytes that
// are not UTF-8 are kept as they are.
std::string UpperLatin(std::string_view utf8);
std::string LowerLatin(std::string_view utf8);

// The English words of a UTF-8 text, as byte ranges [from, to): each a run
// of Latin letters and the combining accents after them, in which an
// apostrophe (' or ’) may stand between two letters (doesn't, O'Neill,
// naïve with its accent written apart). Hunspell is asked about each
// whole; anything else (digits, _, a bad byte) parts words.
struct LatinWordBytes {
  size_t from = 0, to = 0;
};
std::vector<LatinWordBytes> LatinWordsOf(std::string_view utf8);

}  // namespace speller
