// Documents as the client changes them: positions in each encoding
// (Thai is one UTF-16 unit a character and three UTF-8 bytes, an emoji two
// units and four bytes), changes within and across lines, line ends that
// meet, and positions the client should not have sent.
#include "lsp/text_document.h"

#include <gtest/gtest.h>

#include <random>

namespace speller::lsp {
namespace {

TEST(PositionEncoding, UnitsAndBytesOfThaiAndAnEmojiInEachEncoding) {
  const std::string line = "aก😀ข";  // bytes: a 0, ก 1-3, 😀 4-7, ข 8-10
  struct Case {
    PositionEncoding e;
    uint64_t units;
    size_t byte;
  };
  const Case cases[] = {
      {PositionEncoding::Utf16, 0, 0},  {PositionEncoding::Utf16, 1, 1},  {PositionEncoding::Utf16, 2, 4},
      {PositionEncoding::Utf16, 3, 4},  // inside the surrogate pair: the emoji's start
      {PositionEncoding::Utf16, 4, 8},  {PositionEncoding::Utf16, 5, 11}, {PositionEncoding::Utf16, 99, 11},
      {PositionEncoding::Utf32, 2, 4},  {PositionEncoding::Utf32, 3, 8},  {PositionEncoding::Utf32, 4, 11},
      {PositionEncoding::Utf8, 2, 1},   // inside ก: its start
      {PositionEncoding::Utf8, 8, 8},   {PositionEncoding::Utf8, 50, 11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByteOfUnits(line, c.units, c.e), c.byte) << PositionEncodingName(c.e) << " " << c.units;
  }
  EXPECT_EQ(UnitsOfBytes(line, 11, PositionEncoding::Utf16), 5u);
  EXPECT_EQ(UnitsOfBytes(line, 11, PositionEncoding::Utf32), 4u);
  EXPECT_EQ(UnitsOfBytes(line, 11, PositionEncoding::Utf8), 11u);
  EXPECT_EQ(UnitsOfBytes(line, 8, PositionEncoding::Utf16), 4u);
}

LineEdit Edit(TextDocument& d, uint64_t sl, uint64_t sc, uint64_t el, uint64_t ec, std::string_view text,
              PositionEncoding e = PositionEncoding::Utf16, bool* outside = nullptr) {
  bool o = false;
  const LineEdit edit = d.Replace({sl, sc}, {el, ec}, text, e, &o);
  if (outside) *outside = o;
  return edit;
}

TEST(TextDocument, ChangesGiveTheClientsTextAndTheLinesTheyTouched) {
  struct Case {
    const char* what;
    std::string before;
    uint64_t sl, sc, el, ec;
    std::string text;
    std::string after;
    LineEdit touched;
  };
  const std::vector<Case> cases = {
      {"typing in a line", "กา\nข", 0, 1, 0, 1, "ข", "กขา\nข", {0, 1, 1}},
      {"a new line", "กา\nข", 0, 1, 0, 1, "\n", "ก\nา\nข", {0, 1, 2}},
      {"joining two lines", "กา\nขค\nง", 0, 2, 1, 0, "", "กาขค\nง", {0, 2, 1}},
      {"lines deleted", "a\nb\nc\nd", 1, 0, 3, 0, "", "a\nd", {1, 3, 1}},
      {"CR LF kept", "a\r\nb\r\nc", 1, 0, 1, 1, "x", "a\r\nx\r\nc", {1, 1, 1}},
      {"a CR meets an LF: one line end", "a\rb\nc", 1, 0, 1, 1, "", "a\r\nc", {0, 2, 1}},
      {"a typed CR before an LF", "ab\ncd", 0, 2, 0, 2, "\r", "ab\r\ncd", {0, 1, 1}},
      {"a range given end first", "abcd", 0, 3, 0, 1, "X", "aXd", {0, 1, 1}},
      {"past a line's end: its end", "ab\ncd", 0, 50, 0, 50, "!", "ab!\ncd", {0, 1, 1}},
      {"the end of the text", "ab\n", 1, 0, 1, 0, "c", "ab\nc", {1, 1, 1}},
      {"after an emoji, in UTF-16", "😀ก", 0, 2, 0, 3, "ข", "😀ข", {0, 1, 1}},
  };
  for (const Case& c : cases) {
    TextDocument d;
    d.SetText(c.before);
    const LineEdit e = Edit(d, c.sl, c.sc, c.el, c.ec, c.text);
    EXPECT_EQ(d.Text(), c.after) << c.what;
    EXPECT_EQ(e.first, c.touched.first) << c.what;
    EXPECT_EQ(e.removed, c.touched.removed) << c.what;
    EXPECT_EQ(e.inserted, c.touched.inserted) << c.what;
    EXPECT_EQ(d.lineCount(), SplitLines(c.after).size()) << c.what;
  }
}

TEST(TextDocument, ALinePastTheEndIsTheEndAndSaysSo) {
  TextDocument d;
  d.SetText("ab\ncd");
  bool outside = false;
  Edit(d, 7, 0, 9, 3, "!", PositionEncoding::Utf16, &outside);
  EXPECT_TRUE(outside);
  EXPECT_EQ(d.Text(), "ab\ncd!");
  Edit(d, 0, 0, 0, 0, "x", PositionEncoding::Utf16, &outside);
  EXPECT_FALSE(outside);
}

// Random changes against a plain string edited the same way: the text and
// its lines always agree with what the client would hold.
TEST(TextDocument, RandomChangesKeepTheClientsText) {
  std::mt19937 rng(7);
  const std::vector<std::string> pieces = {"ก", "า", "\n", "\r\n", "\r", "a", "😀", " ", "ี่"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += pieces[rng() % pieces.size()];
    TextDocument d;
    d.SetText(text);
    for (int step = 0; step < 20; ++step) {
      // A random range by bytes at character starts, as UTF-32 positions.
      std::vector<size_t> starts;
      for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
      size_t a = starts[rng() % starts.size()], b = starts[rng() % starts.size()];
      if (a > b) std::swap(a, b);
      // Never split a CR LF: the client has no position between them.
      if (a > 0 && a < text.size() && text[a - 1] == '\r' && text[a] == '\n') --a;
      if (b > 0 && b < text.size() && text[b - 1] == '\r' && text[b] == '\n') ++b;
      auto position = [&](size_t at) {
        uint64_t line = 0, column = 0;
        for (size_t i = 0; i < at; ++i) {
          if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 0;
          } else if (text[i] != '\r' && (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
          }
        }
        return Position{line, column};
      };
      std::string insert;
      for (int i = int(rng() % 3); i > 0; --i) insert += pieces[rng() % pieces.size()];
      const Position pa = position(a), pb = position(b);
      bool outside = false;
      d.Replace(pa, pb, insert, PositionEncoding::Utf32, &outside);
      text = text.substr(0, a) + insert + text.substr(b);
      ASSERT_FALSE(outside);
      ASSERT_EQ(d.Text(), text) << "round " << round << " step " << step;
      ASSERT_EQ(d.lineCount(), SplitLines(text).size());
    }
  }
}

}  // namespace
}  // namespace speller::lsp
