/*
 * Assembles the first-letter offsets bytewise, so host byte order does not matter.
 */
#include "spell/dictionary.h"

namespace speller {

void DecodeDictIndex(const uint8_t* bytes, Dictionary& d) {
  for (int c = 0; c < kDictIndexEntries; ++c) {
    // Low byte first: 0x34, 0x12 gives 0x1234.
    d.index[c] = static_cast<uint16_t>(bytes[2 * c] | bytes[2 * c + 1] << 8);
  }
}

}  // namespace speller
