// The dictionary and its word list, built into speller-check at build time
// from the Varnix.DCT of the build and data/dict/words.txt (TIS-620, one
// word a line, most frequent first), so that the program needs no data file
// beside it and ranks its suggestions by the list's order.
#pragma once
#include <cstddef>

namespace speller {

extern const unsigned char kBuiltInDictionary[];
extern const size_t kBuiltInDictionarySize;
extern const unsigned char kBuiltInWordList[];
extern const size_t kBuiltInWordListSize;

}  // namespace speller
