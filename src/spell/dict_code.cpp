#include "spell/dict_code.h"

namespace speller {

namespace {

// Builds the table from its ranges; each row below is one line of the code
// chart (byte range, first code, step 1 or 0 for "same code throughout").
constexpr std::array<uint8_t, 129> MakeDictCodeTable() {
  std::array<uint8_t, 129> t{};
  auto set = [&t](int from, int to, int code, int step) {
    for (int b = from; b <= to; ++b) t[b - 0x7F] = static_cast<uint8_t>(code + step * (b - from));
  };
  set(0x7F, 0x7F, 0x00, 0);  // DEL ends the text
  set(0x80, 0x9F, 0x20, 0);  // control range
  set(0xA0, 0xA0, 0xA0, 0);
  set(0xA1, 0xA2, 0xA1, 1);  // ก ข
  set(0xA3, 0xA3, 0x20, 0);  // ฃ (obsolete)
  set(0xA4, 0xA4, 0xA3, 0);  // ค
  set(0xA5, 0xA5, 0x20, 0);  // ฅ (obsolete)
  set(0xA6, 0xC5, 0xA4, 1);  // ฆ .. ล, ฤ included
  set(0xC6, 0xC6, 0x20, 0);  // ฦ (obsolete)
  set(0xC7, 0xCE, 0xC4, 1);  // ว .. ฮ
  set(0xCF, 0xCF, 0xD6, 0);  // ฯ
  set(0xD0, 0xD0, 0xCC, 0);  // ะ
  set(0xD1, 0xD1, 0xDD, 0);  // ั
  set(0xD2, 0xD3, 0xCE, 1);  // า ำ
  set(0xD4, 0xD7, 0xD9, 1);  // ิ ี ึ ื
  set(0xD8, 0xD9, 0xD7, 1);  // ุ ู
  set(0xDA, 0xDF, 0x20, 0);  // PHINTHU, unassigned, ฿
  set(0xE0, 0xE4, 0xD0, 1);  // เ แ โ ใ ไ
  set(0xE5, 0xE5, 0x20, 0);  // LAKKHANGYAO
  set(0xE6, 0xE6, 0xD5, 0);  // ๆ
  set(0xE7, 0xE7, 0xDF, 0);  // ็
  set(0xE8, 0xEB, 0xE0, 1);  // tone marks
  set(0xEC, 0xEC, 0xE4, 0);  // ์
  set(0xED, 0xED, 0xDE, 0);  // ํ
  set(0xEE, 0xEF, 0x20, 0);
  set(0xF0, 0xF9, 0x90, 1);  // Thai digits: neither letters nor spaces
  set(0xFA, 0xFF, 0x20, 0);
  return t;
}

}  // namespace

const std::array<uint8_t, 129> DictCodeTable = MakeDictCodeTable();

int ToDictCode(std::span<uint8_t, kCheckBufferSize> destination,
               std::span<const uint8_t> source) {
  size_t n = 0;
  int whole = 1;
  for (;; ++n) {
    if (n == source.size()) break;
    // After 250 bytes the rest is not looked at, even if it is the end.
    if (n == kCheckTextMax) {
      whole = 0;
      break;
    }
    if (source[n] == 0) break;
    destination[n] = DictCode(source[n]);
  }
  destination[n] = 0;
  return whole;
}

}  // namespace speller
