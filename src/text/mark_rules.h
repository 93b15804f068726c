// The Thai mark rules of typing: where a typed vowel or sign goes, decided
// from the bytes left of the cursor alone. A pure function over bytes, so the
// rules can be read and tested apart from the line they act on.
#pragma once
#include <cstdint>

namespace speller {

enum class MarkPlacement : uint8_t {
  Enter,             // entered at the cursor like any other byte
  ReplacePrevious,   // takes the place of the mark left of the cursor
  ReplaceUnderTone,  // takes the place of the vowel under the tone left of the cursor
  SwapUnderTone,     // goes under the tone left of the cursor: it takes the
                     // tone's place and the tone is entered after it
  Refuse,            // refused, with the low tone
};

// typed: a byte of 0xA0 or more typed inside the text; previous: the byte
// left of the cursor; beforePrevious: the byte before that, or -1 when
// previous is the line's first byte.
MarkPlacement PlaceMark(uint8_t typed, uint8_t previous, int beforePrevious);

}  // namespace speller
