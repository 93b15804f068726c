// MatchText: cuts a text in the dictionary code into words of the tree and
// returns the first stretch it cannot account for.
#pragma once
#include <array>
#include <cstdint>

#include "spell/dictionary.h"

namespace speller {

// A recorded stretch: its first byte and its length minus one.
struct WordSpan {
  uint16_t start = 0;
  uint8_t last = 0;
};

// Everything one call found, for the tools and tests.
struct MatchDetail {
  int held = 0;  // spans recorded, 0..2
  std::array<WordSpan, 2> spans{};
  int steps = 0;              // bytes read, a measure of backtracking
  bool stepLimitHit = false;  // the safety limit on steps cut the call short
  uint16_t result = 0;        // what MatchText returns
  // Where a text cut from a longer line could be matched again with the
  // rest in view, when the walk read up to the text's end: the start of the
  // word before the one the walk was in when it first met the end (so that
  // the fallbacks of that word are tried again), or of an earlier word
  // that a shorter word may still end; 0 when there is none after the
  // text's start.
  int restart = 0;
  // The first span was recorded (or grown) after the walk met the text's
  // end: in a text cut from a longer line it may be the cut's own doing.
  bool spanAfterEnd = false;
};

// text: zero-terminated, in the dictionary code; only its first 250 bytes
// are read. Returns 0 when no span was recorded, otherwise the first span's
// start in the low byte and its length (1..250) in the high byte.
uint16_t MatchText(const Dictionary& d, const uint8_t* text);
MatchDetail MatchTextDetail(const Dictionary& d, const uint8_t* text);

// A next-letter tree step (node, listMode, letter -> child or kNoNode).
using NextLetterStep = int32_t (*)(const Dictionary& d, int32_t node, bool listMode, int k);
// The same walk with another tree step in place of the tree's own, so that
// a fast step can be held against a plain reading of the list rules.
MatchDetail MatchTextDetailWith(const Dictionary& d, const uint8_t* text, NextLetterStep step);

inline int SpanStart(uint16_t result) { return result & 0xFF; }
inline int SpanLength(uint16_t result) { return result >> 8; }

}  // namespace speller
