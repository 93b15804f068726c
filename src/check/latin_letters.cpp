#include "check/latin_letters.h"

#include <span>

#include "check/text_codes.h"

namespace speller {
namespace {

// Latin Extended-A and Latin Extended Additional pair each capital with the
// small letter after it; in these stretches of Extended-A the capital has
// the odd code point.
bool OddCapitals(uint32_t c) { return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E); }
bool Paired(uint32_t c) {
  return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x0139 && c <= 0x0148) ||
         (c >= 0x014A && c <= 0x0177) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x1E00 && c <= 0x1E95) ||
         (c >= 0x1EA0 && c <= 0x1EFF);
}
bool IsCapital(uint32_t c) { return OddCapitals(c) ? (c & 1) != 0 : (c & 1) == 0; }

template <typename Map>
std::string MapLetters(std::string_view utf8, Map map) {
  std::string out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
  for (size_t at = 0; at < utf8.size();) {
    const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(p + at, utf8.size() - at));
    if (step.length <= 0) {
      out += utf8[at++];
      continue;
    }
    AppendUtf8(out, map(step.codePoint));
    at += size_t(step.length);
  }
  return out;
}

}  // namespace

bool IsLatinLetterCode(uint32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;  // not × and ÷
  return (c >= 0x0100 && c <= 0x024F) || (c >= 0x1E00 && c <= 0x1EFF);
}

uint32_t LatinUpper(uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x0178;  // ÿ Ÿ
  if (c == 0x0131) return 'I';   // dotless ı
  if (c == 0x017F) return 'S';   // long ſ
  if (Paired(c) && !IsCapital(c)) return c - 1;  // the capital comes first
  return c;
}

uint32_t LatinLower(uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x0178) return 0xFF;
  if (c == 0x0130) return 'i';  // İ
  if (Paired(c) && IsCapital(c)) return c + 1;
  return c;
}

std::vector<LatinWordBytes> LatinWordsOf(std::string_view utf8) {
  std::vector<LatinWordBytes> words;
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
  const size_t n = utf8.size();
  bool in = false;       // inside a word
  bool apostrophe = false;  // an apostrophe after its last letter, which a letter must follow
  size_t start = 0, end = 0;
  auto close = [&] {
    if (in) words.push_back({start, end});
    in = apostrophe = false;
  };
  for (size_t at = 0; at < n;) {
    const uint8_t b = p[at];
    uint32_t c = b;
    size_t length = 1;
    if (b >= 0x80) {
      // Thai, the bulk of the text, is never part of a word.
      if (b == 0xE0 && at + 2 < n && (p[at + 1] == 0xB8 || p[at + 1] == 0xB9)) {
        close();
        at += 3;
        continue;
      }
      const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(p + at, n - at));
      if (step.length <= 0) {
        close();
        ++at;
        continue;
      }
      c = step.codePoint;
      length = size_t(step.length);
    }
    if (IsLatinLetterCode(c)) {
      if (!in) start = at;
      in = true;
      apostrophe = false;
      end = at + length;
    } else if (IsCombiningAccent(c) && in && !apostrophe) {
      end = at + length;
    } else if (IsApostrophe(c) && in && !apostrophe) {
      apostrophe = true;
    } else {
      close();
    }
    at += length;
  }
  close();
  return words;
}

std::string UpperLatin(std::string_view utf8) { return MapLetters(utf8, LatinUpper); }
std::string LowerLatin(std::string_view utf8) { return MapLetters(utf8, LatinLower); }

}  // namespace speller
