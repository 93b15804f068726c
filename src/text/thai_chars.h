// Classes of TIS-620 bytes. A Cell is one spacing byte with the non-spacing
// marks that follow it; every column in the editor counts cells. Each test
// takes the byte as unsigned 8-bit and returns 1 or 0.
#pragma once

#include <cstdint>

namespace speller {

// Accepted as typed text; any other byte reaching the dispatcher is a command.
constexpr int IsPrintable(uint8_t b) {
  return (b >= 0x20 && b <= 0x9B) || (b >= 0xA0 && b <= 0xFB);
}

// Zero-width marks: they belong to the cell of the byte before them.
constexpr int IsNonSpacingMark(uint8_t b) {
  return b == 0xD1 || (b >= 0xD4 && b <= 0xDB) || (b >= 0xE7 && b <= 0xED);
}

// Starts a new cell; the zero terminator is spacing too, so a scan that
// reaches the end of a line stops on a cell of its own.
constexpr int IsSpacing(uint8_t b) { return !IsNonSpacingMark(b); }

constexpr int IsLatinLetter(uint8_t b) {
  return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A);
}

// The mark sub-classes the typing rules tell apart.
constexpr int IsAboveVowel(uint8_t b) { return b == 0xD1 || (b >= 0xD4 && b <= 0xD7); }
constexpr int IsBelowVowel(uint8_t b) { return b == 0xD8 || b == 0xD9; }
constexpr int IsAboveSign(uint8_t b) { return b >= 0xE7 && b <= 0xED; }
constexpr int IsToneMark(uint8_t b) { return b >= 0xE8 && b <= 0xEB; }
// SARA AA and SARA AM: spacing vowels after which no mark may be typed.
constexpr int IsTrailingVowel(uint8_t b) { return b == 0xD2 || b == 0xD3; }
// 0x20 and 0xA0 separate words for the word-movement commands.
constexpr int IsWordSpace(uint8_t b) { return (b & 0x7F) == 0x20; }

}  // namespace speller
