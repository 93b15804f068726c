/*
 * Makes one typo in a copy of a TIS-620 line and reports the bytes it touches. MakeTypo draws a
 * place through PickPlace, edits the copy and sets low and high, both inclusive, as indexes into
 * the changed line. The place is drawn before any letter, so reordering the draws changes what a
 * seed gives.
 */
#include "spell/typos.h"

#include <algorithm>
#include <array>
#include <utility>

namespace speller {
namespace {

bool IsThai(uint8_t b) { return b >= 0xA1 && b <= 0xFB; }
bool IsConsonant(uint8_t b) { return b >= 0xA1 && b <= 0xCE; }

}  // namespace

const char* TypoKindName(TypoKind kind) {
  switch (kind) {
    case TypoKind::ReplacedConsonant: return "replaced consonant";
    case TypoKind::DeletedLetter: return "deleted letter";
    case TypoKind::SwappedNeighbours: return "swapped neighbours";
    case TypoKind::InsertedMark: return "inserted mark";
  }
  return "";
}

std::optional<Typo> MakeTypo(std::mt19937& rng, std::span<const uint8_t> line, TypoKind kind) {
  Typo t{std::vector<uint8_t>(line.begin(), line.end()), 0, 0};
  auto at = [&](size_t i) { return line[i]; };
  switch (kind) {
    case TypoKind::ReplacedConsonant: {
      auto i = PickPlace(rng, line.size(), [&](size_t k) { return IsConsonant(at(k)); });
      if (!i) return std::nullopt;
      uint8_t c;
      // The draw spans 0xA1 to 0xCE, the range of IsConsonant; a rejected letter costs another
      // draw, so the number of draws varies.
      do {  // another consonant in use today: not ฃ, ฅ or ฦ
        c = static_cast<uint8_t>(0xA1 + rng() % 46);
      } while (c == at(*i) || c == 0xA3 || c == 0xA5 || c == 0xC6);
      t.line[*i] = c;
      t.low = t.high = static_cast<int>(*i);
      return t;
    }
    case TypoKind::DeletedLetter: {
      auto i = PickPlace(rng, line.size(), [&](size_t k) { return IsThai(at(k)); });
      if (!i) return std::nullopt;
      t.line.erase(t.line.begin() + static_cast<long>(*i));
      // Deleting byte 3 of 4 gives low 2 and high 3, which is then the line's size, so high can
      // lie one past the last byte.
      t.low = std::max(0, static_cast<int>(*i) - 1);  // the gap lies between these
      t.high = static_cast<int>(*i);
      return t;
    }
    case TypoKind::SwappedNeighbours: {
      // The last byte has no right neighbour, and an empty line must not wrap size - 1 around.
      // Equal neighbours are left out because swapping them changes nothing.
      auto i = PickPlace(rng, line.size() > 0 ? line.size() - 1 : 0,
                    [&](size_t k) { return IsThai(at(k)) && IsThai(at(k + 1)) && at(k) != at(k + 1); });
      if (!i) return std::nullopt;
      std::swap(t.line[*i], t.line[*i + 1]);
      t.low = static_cast<int>(*i);
      t.high = t.low + 1;
      return t;
    }
    case TypoKind::InsertedMark: {
      static constexpr std::array<uint8_t, 13> marks = {0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9,
                                                        0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC};
      auto i = PickPlace(rng, line.size(), [&](size_t k) { return IsThai(at(k)); });
      if (!i) return std::nullopt;
      t.line.insert(t.line.begin() + static_cast<long>(*i) + 1, marks[rng() % marks.size()]);
      t.low = t.high = static_cast<int>(*i) + 1;
      return t;
    }
  }
  return std::nullopt;
}

}  // namespace speller
