/*
 * Passes requests to the English checker as register images and reads the verdict from them. BH
 * must hold 0xED; BL 0x0E asks for presence and 0x01 checks the word in the buffer, with AX
 * carrying the answer. Service's result says whether the request was taken at all. The fixture
 * skips its tests where no dictionary is installed; the last test needs none.
 */
#include "platform/english_checker.h"

#include <gtest/gtest.h>

#include <vector>

namespace speller {
namespace {

// Length byte, characters, closing zero: "cat" gives 3, 'c', 'a', 't', 0. The length is cut to
// eight bits, so words must stay within 255 characters.
std::vector<uint8_t> WordBuffer(std::string_view w) {
  std::vector<uint8_t> b{uint8_t(w.size())};
  b.insert(b.end(), w.begin(), w.end());
  b.push_back(0);
  return b;
}

Regs Request(uint8_t bl, const std::vector<uint8_t>& buffer) {
  Regs r;
  r.ax = 0xED00;
  r.bx = uint16_t(0xED00 | bl);
  r.dsSi = buffer;
  return r;
}

class EnglishCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DefaultEnglishDictionary().empty()) GTEST_SKIP() << "hunspell-en-us is not installed";
  }
};

TEST_F(EnglishCheckerTest, PresenceAndWordChecks) {
  EnglishChecker checker(DefaultEnglishDictionary());
  ASSERT_TRUE(checker.present());
  auto empty = WordBuffer("");
  Regs presence = Request(0x0E, empty);
  EXPECT_TRUE(checker.Service(presence));
  EXPECT_EQ(presence.ax, 1);

  struct Case {
    const char* word;
    uint16_t ax;
  };
  // AX 0 accepts the word, 1 rejects it; the empty word counts as rejected.
  const Case cases[] = {{"hello", 0}, {"Hello", 0}, {"computer", 0}, {"helo", 1},
                        {"xqzt", 1},  {"", 1},      {"th\xE4", 1}};
  for (const Case& c : cases) {
    auto buffer = WordBuffer(c.word);
    Regs r = Request(0x01, buffer);
    EXPECT_TRUE(checker.Service(r));
    EXPECT_EQ(r.ax, c.ax) << c.word;
  }
}

TEST_F(EnglishCheckerTest, ReadsNoFurtherThanTheBuffer) {
  EnglishChecker checker(DefaultEnglishDictionary());
  std::vector<uint8_t> shortBuffer{200, 'c', 'a', 't'};  // length byte says more
  Regs r = Request(0x01, shortBuffer);
  EXPECT_TRUE(checker.Service(r));
  EXPECT_EQ(r.ax, 0);  // "cat", the bytes that are there
  Regs none = Request(0x01, {});
  EXPECT_TRUE(checker.Service(none));
  EXPECT_EQ(none.ax, 1);
}

TEST_F(EnglishCheckerTest, OtherRequestsAreNotTheCheckers) {
  EnglishChecker checker(DefaultEnglishDictionary());
  auto buffer = WordBuffer("cat");
  // 0xED02 has the right BH with another function; the other two have known functions without 0xED
  // in BH.
  for (uint16_t bx : {0xED02, 0x000E, 0x0001}) {
    Regs r = Request(0x01, buffer);
    r.bx = bx;
    EXPECT_FALSE(checker.Service(r));
    EXPECT_EQ(r.ax, 0xED00);
  }
}

TEST(EnglishChecker, AbsentWithoutDictionary) {
  for (const char* base : {"", "/nonexistent/en_US"}) {
    EnglishChecker checker(base);
    EXPECT_FALSE(checker.present());
    auto buffer = WordBuffer("cat");
    Regs r = Request(0x0E, buffer);
    EXPECT_FALSE(checker.Service(r));
    EXPECT_EQ(r.ax, 0xED00);
    EXPECT_FALSE(checker.Correct("cat"));
  }
}

}  // namespace
}  // namespace speller
