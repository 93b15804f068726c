// The Thai mark rules on their own: where a typed vowel or sign goes, from
// the bytes left of the cursor.
#include <gtest/gtest.h>

#include "text/mark_rules.h"

namespace speller {
namespace {

// ก consonant, ิ above vowel, ุ below vowel, ่ tone, ็ above sign, า ำ trailing vowels.
constexpr uint8_t kKo = 0xA1, kSaraI = 0xD4, kSaraII = 0xD5, kSaraU = 0xD8, kSaraUU = 0xD9, kMaiEk = 0xE8,
                  kMaiTho = 0xE9, kMaiTaiKhu = 0xE7, kSaraAa = 0xD2, kSaraAm = 0xD3, kMaiHanAkat = 0xD1;

// The byte left of the cursor decides most cases. Only an above vowel typed after a tone needs the
// byte before that as well: a consonant there means swapping the vowel under the tone, an above
// vowel there is replaced, and a below vowel or no byte at all lets the typed one in as it is.
TEST(PlaceMark, EachTypedMarkAfterEachKindOfByte) {
  struct Case {
    const char* what;
    uint8_t typed, previous;
    // An int rather than a byte, so that -1 can say that nothing stands before the previous byte.
    int before;
    MarkPlacement want;
  };
  // Marks of one kind replace each other instead of piling up on a cell, and a tone also replaces
  // mai taikhu. After sara aa or sara am the marks tried here are refused, while a consonant is
  // still entered.
  const Case cases[] = {
      {"above vowel after a consonant", kSaraI, kKo, -1, MarkPlacement::Enter},
      {"above vowel replaces an above vowel", kSaraII, kSaraI, kKo, MarkPlacement::ReplacePrevious},
      {"above vowel after sara aa", kSaraI, kSaraAa, kKo, MarkPlacement::Refuse},
      {"above vowel after sara am", kMaiHanAkat, kSaraAm, kKo, MarkPlacement::Refuse},
      {"above vowel goes under the tone of a consonant", kSaraI, kMaiEk, kKo, MarkPlacement::SwapUnderTone},
      {"above vowel replaces the vowel under a tone", kSaraII, kMaiEk, kSaraI, MarkPlacement::ReplaceUnderTone},
      {"above vowel after a tone at the line's start", kSaraI, kMaiEk, -1, MarkPlacement::Enter},
      {"above vowel after a tone over a below vowel", kSaraI, kMaiEk, kSaraU, MarkPlacement::Enter},
      {"below vowel after a consonant", kSaraU, kKo, -1, MarkPlacement::Enter},
      {"below vowel replaces a below vowel", kSaraUU, kSaraU, kKo, MarkPlacement::ReplacePrevious},
      {"below vowel after sara aa", kSaraU, kSaraAa, kKo, MarkPlacement::Refuse},
      {"below vowel after a tone", kSaraU, kMaiEk, kKo, MarkPlacement::Enter},
      {"tone after a consonant", kMaiEk, kKo, -1, MarkPlacement::Enter},
      {"tone replaces a tone", kMaiTho, kMaiEk, kKo, MarkPlacement::ReplacePrevious},
      {"tone replaces mai taikhu", kMaiEk, kMaiTaiKhu, kKo, MarkPlacement::ReplacePrevious},
      {"tone after sara am", kMaiEk, kSaraAm, kKo, MarkPlacement::Refuse},
      {"tone after an above vowel", kMaiEk, kSaraI, kKo, MarkPlacement::Enter},
      {"a consonant is entered after anything", kKo, kSaraAm, kKo, MarkPlacement::Enter},
      {"sara aa is entered after a tone", kSaraAa, kMaiEk, kKo, MarkPlacement::Enter},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceMark(c.typed, c.previous, c.before), c.want) << c.what;
}

}  // namespace
}  // namespace speller
