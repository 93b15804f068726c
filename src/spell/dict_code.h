// The dictionary code: TIS-620 text turned into the alphabet the dictionary
// tree is written in, and the 64 letter codes of that alphabet.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace speller {

// CheckBuffer: at most 250 bytes of a line in the dictionary code and a zero.
inline constexpr int kCheckTextMax = 250;
inline constexpr int kCheckBufferSize = kCheckTextMax + 1;

// Translation of the bytes 0x7F to 0xFF (entry i is for byte 0x7F + i).
extern const std::array<uint8_t, 129> DictCodeTable;

// One TIS-620 byte in the dictionary code.
inline uint8_t DictCode(uint8_t b) { return b < 0x7F ? b : DictCodeTable[b - 0x7F]; }

// Letter code 0..63 of a dictionary-code byte, or -1 for a non-letter: the
// consonants and ะ (0xA1..0xCC), า ำ เ แ โ ใ ไ (0xCE..0xD4), ุ ู ิ ี ึ ื ั
// (0xD7..0xDD), ็ and the marks and ์ (0xDF..0xE4). A table, since the
// matcher asks it for every byte it reads.
inline constexpr std::array<int8_t, 256> kLetterCodes = [] {
  std::array<int8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    int k = -1;
    if (b >= 0xA1 && b <= 0xCC) k = b - 0xA1;
    else if (b >= 0xCE && b <= 0xD4) k = b - 0xA2;
    else if (b >= 0xD7 && b <= 0xDD) k = b - 0xA4;
    else if (b >= 0xDF && b <= 0xE4) k = b - 0xA5;
    t[size_t(b)] = int8_t(k);
  }
  return t;
}();
inline int LetterCode(uint8_t code) { return kLetterCodes[code]; }

// Copies source into destination until a zero byte, the end of source, or
// 250 bytes, translating through DictCodeTable, and writes a zero after it.
// 1 when the whole source was taken, 0 when it stopped after 250 bytes.
int ToDictCode(std::span<uint8_t, kCheckBufferSize> destination,
               std::span<const uint8_t> source);

}  // namespace speller
