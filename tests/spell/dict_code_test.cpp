// The dictionary code: the byte translation, the letter codes and
// ToDictCode's 250-byte slices.
#include <gtest/gtest.h>

#include "dict_test_util.h"

namespace speller {
namespace {

TEST(DictCode, TranslatesEveryRange) {
  // (TIS-620 byte, dictionary code): both ends of every range of the chart.
  const std::pair<int, int> rows[] = {
      {0x00, 0x00}, {0x41, 0x41}, {0x7E, 0x7E}, {0x7F, 0x00}, {0x80, 0x20}, {0x9F, 0x20},
      {0xA0, 0xA0}, {0xA1, 0xA1}, {0xA2, 0xA2}, {0xA3, 0x20}, {0xA4, 0xA3}, {0xA5, 0x20},
      {0xA6, 0xA4}, {0xC4, 0xC2}, {0xC5, 0xC3}, {0xC6, 0x20}, {0xC7, 0xC4}, {0xCE, 0xCB},
      {0xCF, 0xD6}, {0xD0, 0xCC}, {0xD1, 0xDD}, {0xD2, 0xCE}, {0xD3, 0xCF}, {0xD4, 0xD9},
      {0xD7, 0xDC}, {0xD8, 0xD7}, {0xD9, 0xD8}, {0xDA, 0x20}, {0xDF, 0x20}, {0xE0, 0xD0},
      {0xE4, 0xD4}, {0xE5, 0x20}, {0xE6, 0xD5}, {0xE7, 0xDF}, {0xE8, 0xE0}, {0xEB, 0xE3},
      {0xEC, 0xE4}, {0xED, 0xDE}, {0xEE, 0x20}, {0xEF, 0x20}, {0xF0, 0x90}, {0xF9, 0x99},
      {0xFA, 0x20}, {0xFF, 0x20},
  };
  for (auto [byte, code] : rows) {
    EXPECT_EQ(DictCode(static_cast<uint8_t>(byte)), code) << std::hex << byte;
  }
}

TEST(DictCode, ConsonantsGetConsecutiveCodes) {
  const std::string consonants = dicttest::Tis(
      "กขคฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรฤลวศษสหฬอฮ");
  ASSERT_EQ(consonants.size(), 43u);  // ฤ counts among them, ฃ ฅ ฦ do not
  for (size_t i = 0; i < consonants.size(); ++i) {
    EXPECT_EQ(LetterCode(DictCode(static_cast<uint8_t>(consonants[i]))), static_cast<int>(i));
  }
}

TEST(DictCode, LetterCodes) {
  const std::pair<int, int> rows[] = {
      {0xA1, 0},  {0xCB, 42}, {0xCC, 43}, {0xCD, -1}, {0xCE, 44}, {0xD4, 50},
      {0xD5, -1}, {0xD6, -1}, {0xD7, 51}, {0xDD, 57}, {0xDE, -1}, {0xDF, 58},
      {0xE4, 63}, {0xE5, -1}, {0xA0, -1}, {0x41, -1}, {0x90, -1}, {0x00, -1},
  };
  for (auto [code, letter] : rows) EXPECT_EQ(LetterCode(static_cast<uint8_t>(code)), letter) << code;
}

TEST(ToDictCode, StopsAtTheEndOrAfter250Bytes) {
  struct Row {
    size_t length;  // bytes of ก before the terminator
    int whole;
    size_t copied;
  } rows[] = {{0, 1, 0}, {249, 1, 249}, {250, 0, 250}, {400, 0, 250}};
  for (const Row& r : rows) {
    std::vector<uint8_t> source(r.length, 0xA1);
    source.push_back(0);
    std::array<uint8_t, kCheckBufferSize> out;
    out.fill(0x55);
    EXPECT_EQ(ToDictCode(out, source), r.whole) << r.length;
    EXPECT_EQ(out[r.copied], 0) << r.length;
    if (r.copied) {
      EXPECT_EQ(out[r.copied - 1], 0xA1);
    }
  }
}

TEST(ToDictCode, TranslatesAndStopsOnlyAtTheSourceZero) {
  const uint8_t source[] = {0xA4, 0x7F, 0xE5, 0x41, 0, 0xA1};
  std::array<uint8_t, kCheckBufferSize> out{};
  EXPECT_EQ(ToDictCode(out, source), 1);
  // DEL becomes a zero that ends the text for the matcher, but the copy
  // goes on to the source's own end.
  EXPECT_EQ(out[0], 0xA3);
  EXPECT_EQ(out[1], 0x00);
  EXPECT_EQ(out[2], 0x20);
  EXPECT_EQ(out[3], 0x41);
  EXPECT_EQ(out[4], 0x00);
  // A source without a zero ends where its span ends.
  EXPECT_EQ(ToDictCode(out, std::span(source, 2)), 1);
  EXPECT_EQ(out[2], 0);
}

}  // namespace
}  // namespace speller
