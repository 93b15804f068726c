// MatchText on the paths of FAIL that the everyday examples do not reach:
// the second fallback, the restart from the furthest failure, a word end
// refused before a non-starter, and TRIM by a word that starts before the
// span. Each result was traced by hand through the five steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict_test_util.h"

namespace speller {
namespace {

struct FailPathCase {
  std::vector<std::string> words;  // UTF-8
  const char* text;                // UTF-8
  dicttest::Span expected;         // start and length; (0, 0) for no span
  const char* why;
};

const FailPathCase kFailPathCases[] = {
    // กา and กาข both end before a starter: fallback2 = 2, fallback1 = 3.
    // กาขค fails at ม (4); the fallback at 3 (ค) fails at once; then FAIL
    // takes fallback2 and goes back to 2, where ขคม is a word.
    {{"กา", "กาข", "กาขคง", "ขคม"}, "กาขคม", {0, 0}, "second fallback finds the cut"},
    // Without ขคม nothing is found from 2: the stretch runs from the word
    // start of the furthest attempt (3) to the furthest failure (4): คม.
    {{"กา", "กาข", "กาขคง"}, "กาขคม", {3, 2}, "second fallback, then given up"},
    // ปลา has a continuation (ปลาย), but ั follows: no fallback, the whole
    // run fails, and ลา found on RESUME cannot end before ั either.
    {{"ปลา", "ปลาย", "ลา"}, "ปลาั", {0, 4}, "no fallback before a non-starter"},
    // เรย.. fails at น (3): back to the fallback after เร (2); ยน.. fails at
    // the end (4), beyond the furthest failure 3, so matching restarts at 3
    // and the stretch is the น alone.
    {{"เร", "เรยอน", "ยนต์"}, "เรยน", {3, 1}, "restart from the furthest failure"},
    // With เร a leaf, ยน.. is the only attempt: the stretch is ยน.
    {{"เร", "ยนต์"}, "เรยน", {2, 2}, "no earlier failure to restart from"},
    // The one-byte span at ข (3) is trimmed by the word ข found at 3 again:
    // it is dropped, not left with a length byte of 0, and the failure of
    // กา is reported afresh.
    {{"ข", "ขขก"}, "ขขกขกา", {4, 2}, "TRIM at the span's own start drops it"},
};

TEST(MatchTextFailPaths, FailPaths) {
  for (const FailPathCase& c : kFailPathCases) {
    const auto d = dicttest::Build(c.words);
    EXPECT_EQ(dicttest::Match(*d, c.text), c.expected) << c.why << ": " << c.text;
  }
}

}  // namespace
}  // namespace speller
