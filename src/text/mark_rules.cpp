/*
 * Sorts the typed byte into above vowel, below vowel or above sign and checks its left neighbours
 * in order; the first match decides.
 */
#include "text/mark_rules.h"

#include "text/thai_chars.h"

namespace speller {

MarkPlacement PlaceMark(uint8_t typed, uint8_t previous, int beforePrevious) {
  const bool hasBefore = beforePrevious >= 0;
  // The 0 counts as spacing too, so without hasBefore a tone that starts the line would give
  // SwapUnderTone.
  const uint8_t before = hasBefore ? uint8_t(beforePrevious) : 0;
  if (IsAboveVowel(typed)) {
    if (IsAboveVowel(previous)) return MarkPlacement::ReplacePrevious;
    if (IsTrailingVowel(previous)) return MarkPlacement::Refuse;
    // consonant, vowel, tone: the vowel goes under the tone
    if (IsToneMark(previous) && hasBefore && IsSpacing(before)) return MarkPlacement::SwapUnderTone;
    // After 0xD4 0xE8, a typed 0xD5 replaces 0xD4 and the tone stays.
    if (IsToneMark(previous) && hasBefore && IsAboveVowel(before)) return MarkPlacement::ReplaceUnderTone;
    return MarkPlacement::Enter;
  }
  if (IsBelowVowel(typed)) {
    if (IsBelowVowel(previous)) return MarkPlacement::ReplacePrevious;
    if (IsTrailingVowel(previous)) return MarkPlacement::Refuse;
    return MarkPlacement::Enter;
  }
  if (IsAboveSign(typed)) {
    if (IsTrailingVowel(previous)) return MarkPlacement::Refuse;
    // Tones are above signs too: 0xE9 typed after 0xE8 replaces it.
    if (IsAboveSign(previous)) return MarkPlacement::ReplacePrevious;
  }
  return MarkPlacement::Enter;
}

}  // namespace speller
