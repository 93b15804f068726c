// The built font against the rows each drawing operation takes from a glyph:
// marks in their bands, marks that share a cell apart from each other and
// from the consonant, title-bar characters within the title band, and the
// window markers within their rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "display/glyph_class.h"
#include "font_test_util.h"

namespace speller {
namespace {

class FontGlyphsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto f = BuiltFont();
    ASSERT_TRUE(f) << "Kelvaron.FON missing or not 5120 bytes: build the kelvaron_font target";
    font_ = *f;
  }
  uint8_t Row(int c, int r) const { return GlyphRow(font_, static_cast<uint8_t>(c), r); }
  // First and last row with ink, or {20, -1} for a blank glyph.
  std::pair<int, int> InkRows(int c) const {
    int first = 20, last = -1;
    for (int r = 0; r < kGlyphRows; ++r)
      if (Row(c, r)) first = std::min(first, r), last = r;
    return {first, last};
  }
  bool Overlap(int a, int b) const {
    for (int r = 0; r < kGlyphRows; ++r)
      if (Row(a, r) & Row(b, r)) return true;
    return false;
  }
  GlyphFont font_{};
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int c = from; c <= to; ++c) v.push_back(c);
  return v;
}

// The consonants ก..ฮ.
const std::vector<int> kConsonants = Range(0xA1, 0xCE);
// Marks written at the height of an upper vowel, under any tone mark; and
// those with MAITAIKHU, which takes no tone mark and reaches higher.
const std::vector<int> kUpperVowels = {0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xED};
const std::vector<int> kUpperMarks = {0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xED, 0xE7};
// Tone marks and THANTHAKHAT, written above an upper vowel when both stand.
const std::vector<int> kTopSigns = {0xE8, 0xE9, 0xEA, 0xEB, 0xEC};
const std::vector<int> kBelowVowels = {0xD8, 0xD9, 0xDA};

TEST_F(FontGlyphsTest, MarksKeepToTheirBands) {
  for (int c = 0; c < 256; ++c) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (IsSpacingGlyph(b)) continue;
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << c);
    const auto [first, last] = InkRows(c);
    ASSERT_LE(first, last) << "a mark without ink";
    if (IsAboveMark(b)) {
      EXPECT_LE(last, 6);
    }
    if (IsBelowMark(b)) {
      EXPECT_GE(first, 17);
    }
  }
}

TEST_F(FontGlyphsTest, ToneMarksStandClearAboveUpperVowels) {
  // No positioning: a tone mark after SARA I lands at the same place as over
  // a bare consonant, so the two must not meet, with a blank row between.
  for (int v : kUpperVowels) {
    for (int t : kTopSigns) {
      SCOPED_TRACE(testing::Message() << std::hex << "0x" << v << " + 0x" << t);
      EXPECT_LT(InkRows(t).second + 1, InkRows(v).first);
    }
  }
}

TEST_F(FontGlyphsTest, ConsonantsLeaveRoomForMarks) {
  // Tall stems (ป ฝ ฟ ฬ) and top flags (ช ซ ศ ส ฮ) keep a blank row under
  // an upper vowel; tails (ฎ ฏ ฐ ฤ ฦ) do not run into a below vowel.
  for (int c : kConsonants) {
    SCOPED_TRACE(testing::Message() << "consonant 0x" << std::hex << c);
    for (int v : kUpperMarks) EXPECT_LT(InkRows(v).second + 1, InkRows(c).first) << std::hex << v;
    for (int v : kBelowVowels) EXPECT_FALSE(Overlap(c, v)) << std::hex << v;
  }
}

// Every byte the title bar shows, and the letters and digits a title could
// use. p and q keep their two-row descenders (rows 17 and 18): cut to one row
// they read as 'o' with a tick, and no title uses them.
std::set<int> TitleBytes() {
  std::set<int> bytes;
  for (const char* s : {"Tarnvalesk  version", "1.04C", "1.04H:    12/2534"})
    for (const char* q = s; *q; ++q) bytes.insert(static_cast<uint8_t>(*q));
  // "กด F1 - HELP" and " กด Ctrl-U -> CANCEL"
  for (const std::string s : {"\xA1\xB4 F1 - HELP", " \xA1\xB4 Ctrl-U -> CANCEL"})
    for (char ch : s) bytes.insert(static_cast<uint8_t>(ch));
  for (int c : Range('0', '9')) bytes.insert(c);
  for (int c : Range('A', 'Z')) bytes.insert(c);
  for (int c : Range('a', 'z'))
    if (c != 'p' && c != 'q') bytes.insert(c);
  for (int c : kConsonants) bytes.insert(c);
  return bytes;
}

TEST_F(FontGlyphsTest, TitleCharactersKeepToTheTitleBand) {
  for (int c : TitleBytes()) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << c);
    const auto [first, last] = InkRows(c);
    if (c == ' ') {
      EXPECT_GT(first, last) << "space with ink";
      continue;
    }
    EXPECT_GE(first, kTitleBandFirst);
    EXPECT_LE(last, kTitleBandFirst + kTitleBandRows - 1);
  }
}

TEST_F(FontGlyphsTest, WindowMarkersFitTheirRows) {
  for (int c : {'+', '<'}) {
    SCOPED_TRACE(static_cast<char>(c));
    const auto [first, last] = InkRows(c);
    EXPECT_GE(first, kMarkerFirst);
    EXPECT_LE(last, kMarkerFirst + kMarkerRows - 1);
    EXPECT_LE(first, last);
  }
  // The empty-row mark shows rows 14 and 15 of "." only: both must have ink.
  EXPECT_NE(Row('.', 14), 0);
  EXPECT_NE(Row('.', 15), 0);
}

TEST_F(FontGlyphsTest, EveryCharacterHasItsOwnGlyph) {
  // Printable ASCII and every TIS-620 character; 0xDB (unassigned, but drawn
  // as an above mark) shows a small box so that it is not invisible; the
  // characters TIS-620 lacks that have bytes of their own (code page 874's
  // and the zero width space).
  std::vector<int> drawn = Range(0x21, 0x7E);
  for (int c : Range(0xA1, 0xFB))
    if (c < 0xDC || c > 0xDE) drawn.push_back(c);
  for (int c : {0x80, 0x85, 0x8B, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97}) drawn.push_back(c);
  std::set<std::vector<uint8_t>> seen;
  for (int c : drawn) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << c);
    std::vector<uint8_t> rows(font_.begin() + c * 20, font_.begin() + c * 20 + 20);
    EXPECT_LE(InkRows(c).first, InkRows(c).second) << "blank glyph";
    EXPECT_TRUE(seen.insert(rows).second) << "same glyph as another character";
  }
  for (int c : {0x20, 0xA0}) EXPECT_GT(InkRows(c).first, InkRows(c).second) << c;
}

// The other bytes that can hold a character TIS-620 lacks show one hollow
// box, seen in a line and never taken for a letter.
TEST_F(FontGlyphsTest, KeptCharactersWithoutAGlyphShowAHollowBox) {
  std::vector<int> free;
  for (int c = 0x80; c <= 0x9F; ++c)
    if (c != 0x85 && c != 0x8B && c != 0x8D && (c < 0x91 || c > 0x97) && c != 0x80) free.push_back(c);
  for (int c : {0xDC, 0xDD, 0xDE, 0xFC, 0xFD, 0xFE, 0xFF}) free.push_back(c);
  ASSERT_EQ(free.size(), 28u);
  const std::vector<uint8_t> box(font_.begin() + free[0] * 20, font_.begin() + free[0] * 20 + 20);
  EXPECT_EQ(InkRows(free[0]), std::make_pair(5, 16));
  EXPECT_EQ(box[10], 0x42) << "hollow";
  for (int c : free) EXPECT_EQ(std::vector<uint8_t>(font_.begin() + c * 20, font_.begin() + c * 20 + 20), box) << c;
}

}  // namespace
}  // namespace speller
