// MatchText on small dictionaries: where each stretch that no cutting covers
// starts and how long it is.
#include <gtest/gtest.h>

#include <map>

#include "dict_test_util.h"

namespace speller {
namespace {

using dicttest::Match;
using dicttest::Span;

enum class Dict {
  kSixteen,      // the everyday words below
  kTaTakKlom,    // ตา ตาก กลม
  kTaTakLom,     // ตา ตาก ลม
  kTaTak,        // ตา ตาก
  kLongAttempt,  // กา กาขขขขขขขขค ขขขขขขขขง: the 7-byte fallback limit
  kKhoKhai,      // กขค กา
  kTrimBack,     // กกจ ก: matching goes back before a recorded span
  kZeroTree,     // a file of 128 bytes: index and tree all zero
  kListClosed,   // hand-made: ก's list holds the leaf ข, then 0x6E
  kChainList,    // hand-made: ก's list holds the chain ข-ข, then 0x6E
  kChainChild,   // hand-made: ก is a chain whose child is the byte 0x6E
};

const Dictionary& Get(Dict which) {
  static std::map<Dict, std::unique_ptr<Dictionary>> cache;
  auto& d = cache[which];
  if (d) return *d;
  auto raw = [](std::vector<uint8_t> tree) {
    std::vector<uint8_t> file(kDictIndexBytes, 0);
    file.insert(file.end(), tree.begin(), tree.end());
    return dicttest::FromFileBytes(file);
  };
  switch (which) {
    case Dict::kSixteen:
      d = dicttest::Build({"ตา", "ตาก", "กลม", "ลม", "มา", "กา", "ไป", "ไก่", "กิน", "ข้าว", "ปลา",
                           "น้ำ", "ใจ", "ดี", "คน", "มี"});
      break;
    case Dict::kTaTakKlom: d = dicttest::Build({"ตา", "ตาก", "กลม"}); break;
    case Dict::kTaTakLom: d = dicttest::Build({"ตา", "ตาก", "ลม"}); break;
    case Dict::kTaTak: d = dicttest::Build({"ตา", "ตาก"}); break;
    case Dict::kLongAttempt: d = dicttest::Build({"กา", "กาขขขขขขขขค", "ขขขขขขขขง"}); break;
    case Dict::kKhoKhai: d = dicttest::Build({"กขค", "กา"}); break;
    case Dict::kTrimBack: d = dicttest::Build({"กกจ", "ก"}); break;
    case Dict::kZeroTree: d = raw({}); break;
    case Dict::kListClosed: d = raw({0x80, 0x41, 0x6E}); break;
    case Dict::kChainList: d = raw({0x80, 0x01, 0x41, 0x6E}); break;
    case Dict::kChainChild: d = raw({0x00, 0x6E}); break;
  }
  return *d;
}

struct Case {
  Dict dict;
  const char* text;  // UTF-8; ASCII and Thai only
  Span expected;     // start and length; (0, 0) for no span
};

const Case kCases[] = {
    // Texts that the words cut completely.
    {Dict::kSixteen, "กินข้าว", {0, 0}},
    {Dict::kSixteen, "ตากลม", {0, 0}},
    {Dict::kSixteen, "คนดีมีใจ", {0, 0}},
    {Dict::kSixteen, "ตาข้าว", {0, 0}},
    {Dict::kSixteen, "กินๆ", {0, 0}},
    {Dict::kSixteen, "ปลา1", {0, 0}},
    {Dict::kSixteen, "ไปมา ๆ", {0, 0}},
    {Dict::kSixteen, "ฯลฯ", {0, 0}},
    {Dict::kSixteen, "ฯพณฯ", {0, 0}},
    {Dict::kSixteen, "กิน ฯลฯ ข้าว", {0, 0}},
    // Failures, and failures next to each other joining.
    {Dict::kSixteen, "กินขาว", {3, 3}},
    {Dict::kSixteen, "กินขาวกิน", {3, 3}},
    {Dict::kSixteen, "ข้าวกินขาวปลา", {7, 3}},
    {Dict::kSixteen, "ขาวขาว", {0, 6}},
    {Dict::kSixteen, "ขาว ขาว", {0, 3}},
    {Dict::kSixteen, "ปลาา", {0, 4}},
    {Dict::kSixteen, "กาแฟ", {2, 2}},
    // English runs are recorded for the English checker.
    {Dict::kSixteen, "abc กิน", {0, 3}},
    {Dict::kSixteen, "กินabc", {3, 3}},
    {Dict::kSixteen, "ab_cd", {0, 5}},
    // Not words; the pass decides about them.
    {Dict::kSixteen, "ก.", {0, 1}},
    {Dict::kSixteen, "กิ", {0, 2}},
    // Nothing to match.
    {Dict::kSixteen, "", {0, 0}},
    {Dict::kSixteen, "  12 ., !?", {0, 0}},
    // Obsolete letters, PHINTHU and LAKKHANGYAO read as spaces; DEL ends the text.
    {Dict::kSixteen, "กินฃกินฅกินฦกินฺกินๅกิน", {0, 0}},
    {Dict::kSixteen, "กิน\x7F" "ขาว", {0, 0}},
    // A leaf word ends only before a starter; fallbacks carry the rest.
    {Dict::kTaTakKlom, "ตากลม", {0, 0}},
    {Dict::kTaTakLom, "ตากลม", {0, 0}},
    {Dict::kTaTak, "ตากลม", {3, 2}},
    // A fallback is dropped when the long attempt fails more than 7 bytes on.
    {Dict::kLongAttempt, "กาขขขขขขขขง", {0, 11}},
    {Dict::kLongAttempt, "กาขขขขขขง", {2, 7}},
    // An ended English run replaces the unfinished Thai word; one still
    // running does not, and ๆ is taken into the join.
    {Dict::kKhoKhai, "กขa", {2, 1}},
    {Dict::kKhoKhai, "กขab", {0, 2}},
    {Dict::kKhoKhai, "กขๆ", {0, 3}},
    // Matching goes back to 2, before the leaf word กกจ ends at 3; the
    // stretch given up there would end before its start (moved to 3), so it
    // is recorded as the one byte at 3 instead of wrapping the 8-bit length,
    // and the failures after it join it: กงา.
    {Dict::kTrimBack, "กกจกงา", {3, 3}},
    {Dict::kTrimBack, "กกจก", {0, 0}},
    // An all-zero tree: zeros are chains of ก that never end a word.
    {Dict::kZeroTree, "กิน", {0, 3}},
    {Dict::kZeroTree, "กก", {0, 2}},
    {Dict::kZeroTree, "ขาว", {0, 3}},
    {Dict::kZeroTree, "12 ab", {3, 2}},
    // After a leaf or a chain inside a list a closing byte ends the list;
    // as a chain's child the same byte is the leaf of its letter (เ).
    {Dict::kListClosed, "กข", {0, 0}},
    {Dict::kListClosed, "กเ", {0, 2}},
    {Dict::kChainList, "กขข", {0, 0}},
    {Dict::kChainList, "กเ", {0, 2}},
    {Dict::kChainChild, "กเ", {0, 0}},
};

TEST(MatchText, Examples) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Match(Get(c.dict), c.text), c.expected)
        << "dictionary " << static_cast<int>(c.dict) << ", text " << c.text;
  }
}

TEST(MatchText, ReadsOnlyTheFirst250Bytes) {
  // A pointer to a longer text: the span found in the first 250 bytes ends
  // there, and nothing after it is read as text.
  const Dictionary& d = Get(Dict::kSixteen);
  std::string text(245, ' ');
  text += dicttest::Tis("ขาวขาวขาว");
  const auto code = dicttest::Translated(text);  // cut at 250 bytes
  std::vector<uint8_t> longer(text.begin(), text.end());
  for (auto& b : longer) b = DictCode(b);
  longer.push_back(0);
  const uint16_t fromBuffer = MatchText(d, code.data());
  EXPECT_EQ(SpanStart(fromBuffer), 245);
  EXPECT_EQ(SpanLength(fromBuffer), 5);
  EXPECT_EQ(MatchText(d, longer.data()), fromBuffer);
}

TEST(MatchText, StopsAtTheSecondSpan) {
  const Dictionary& d = Get(Dict::kSixteen);
  // A second failure apart from the first ends the call as soon as it is
  // recorded, before the rest of its word is looked at.
  const auto code = dicttest::Translated(dicttest::Tis("ขาวกินขาวกินขาว"));
  const MatchDetail m = MatchTextDetail(d, code.data());
  ASSERT_EQ(m.held, 2);
  EXPECT_EQ(m.spans[0].start, 0);
  EXPECT_EQ(m.spans[0].last, 2);
  EXPECT_EQ(m.spans[1].start, 6);
  EXPECT_EQ(m.spans[1].last, 1);
  EXPECT_EQ(m.result, 0x0300);
  EXPECT_FALSE(m.stepLimitHit);
}

}  // namespace
}  // namespace speller
