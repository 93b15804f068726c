// What the engine needs to know of TIS-620 Thai: which bytes make up Thai
// words, and where inside a run of them a word may begin. A word never
// begins on a vowel or mark that leans on the letter before it (ั ิ ี ึ ื
// ุ ู ็ the tone marks ์ ํ, and ะ า ำ ๅ), nor right after a vowel written
// before its consonant (เ แ โ ใ ไ), nor on a consonant silenced by ์ (the
// ร of จันทร์ ends the syllable before it).
#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <span>

namespace speller {

constexpr bool IsThaiConsonant(uint8_t b) { return b >= 0xA1 && b <= 0xCE; }
constexpr bool IsLeadingVowel(uint8_t b) { return b >= 0xE0 && b <= 0xE4; }
// Marks written above or below the letter before them.
constexpr bool IsThaiMark(uint8_t b) { return b == 0xD1 || (b >= 0xD4 && b <= 0xDA) || (b >= 0xE7 && b <= 0xEE); }
// ะ า ำ ๅ: spacing vowels that follow their consonant.
constexpr bool IsFollowingVowel(uint8_t b) { return b == 0xD0 || b == 0xD2 || b == 0xD3 || b == 0xE5; }

inline constexpr uint8_t kMaiYamok = 0xE6;    // ๆ: the word before, again
inline constexpr uint8_t kPaiyannoi = 0xCF;   // ฯ: the rest of a name left out
inline constexpr uint8_t kThanthakhat = 0xEC;  // ์

// The bytes of Thai words: consonants, vowels and marks, ๆ and ฯ (not the
// digits, ฿ or the signs ๏ ๚ ๛).
constexpr bool IsThaiWordByte(uint8_t b) { return (b >= 0xA1 && b <= 0xDA) || (b >= 0xE0 && b <= 0xEE); }

// Whether a word may begin at `at` of a run of Thai word bytes (0 and the
// run's end always).
inline constexpr std::array<uint8_t, 256> kLeansBack = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[size_t(b)] = IsThaiMark(uint8_t(b)) || IsFollowingVowel(uint8_t(b));
  return t;
}();
inline bool MayBeginWord(std::span<const uint8_t> run, size_t at) {
  if (at == 0 || at >= run.size()) return true;
  const uint8_t b = run[at];
  if (kLeansBack[b] || IsLeadingVowel(run[at - 1])) return false;
  if (IsThaiConsonant(b)) {
    // A silenced consonant, with or without a vowel mark between (ทร์, ติ์).
    if (at + 1 < run.size() && run[at + 1] == kThanthakhat) return false;
    if (at + 2 < run.size() && IsThaiMark(run[at + 1]) && run[at + 2] == kThanthakhat) return false;
  }
  return true;
}

}  // namespace speller
