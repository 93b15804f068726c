#include "engine/thai_text.h"

namespace speller {

bool MayBeginWord(std::span<const uint8_t> run, size_t at) {
  if (at == 0 || at >= run.size()) return true;
  const uint8_t b = run[at];
  if (IsThaiMark(b) || IsFollowingVowel(b) || IsLeadingVowel(run[at - 1])) return false;
  if (IsThaiConsonant(b)) {
    // A silenced consonant, with or without a vowel mark between (ทร์, ติ์).
    if (at + 1 < run.size() && run[at + 1] == kThanthakhat) return false;
    if (at + 2 < run.size() && IsThaiMark(run[at + 1]) && run[at + 2] == kThanthakhat) return false;
  }
  return true;
}

}  // namespace speller
