// Suggestions as edits: each fix, applied to the line, gives the line the
// checker's own replacement gives, and covers at least the stop, so that a
// quick fix replaces the range its diagnostic shows, also on a line long
// enough to be read in windows; the thread's answers are the ones worked
// out on the spot.
#include "lsp/suggestions.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "lsp/checked_document.h"
#include "lsp_test_util.h"

namespace speller::lsp {
namespace {

// Replaces the characters [from, to) of a UTF-8 line.
std::string ReplaceCharacters(const std::string& line, size_t from, size_t to, const std::string& text) {
  const size_t a = ByteOfUnits(line, from, PositionEncoding::Utf32), b = ByteOfUnits(line, to, PositionEncoding::Utf32);
  return line.substr(0, a) + text + line.substr(b);
}

class SuggestionsInEachMode : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Modes, SuggestionsInEachMode, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AsEditor" : "Engine"; });

TEST_P(SuggestionsInEachMode, EachFixMakesTheCheckersReplacementAndCoversItsStop) {
  test::Scratch scratch;
  auto checker = test::TestChecker(scratch.folder, GetParam());
  std::mt19937 rng(3);
  const auto words = test::ThaiWords();
  // The last line is read for its suggestions in windows around its stops.
  const std::string text = "ไปโรงเรยน ประเทส อรอย ขอบคุน wrold น้ํา teh\n" + test::RandomText(rng, words, 12) +
                           test::RandomLine(rng, words, 16000) + "\n";
  CheckedDocument doc("file:///t", "t", CheckMode::Text);
  doc.SetText(text);
  doc.Refresh(LineReading{*checker});
  size_t checkedFixes = 0, windowed = 0;
  for (size_t l = 0; l < doc.lineCount(); ++l) {
    const std::string& line = doc.text().line(l).text;
    CheckLine decoded;
    DecodeLine(line, TextCode::Utf8, decoded);
    for (const LineStop& s : doc.stopsOf(l)) {
      ASSERT_TRUE(s.context);
      const size_t at = ByteOfUnits(line, s.contextBase, PositionEncoding::Utf32);
      EXPECT_EQ(*s.context, line.substr(at, s.context->size()));
      windowed += s.context->size() < line.size();
      const auto expected = checker->Suggest(decoded, CheckStop{s.first, s.length, s.kind}, 5);
      const SuggestionAnswer answer = AnswerOf(*checker, *s.context, s.InContext(), 5);
      ASSERT_EQ(answer.fixes.size(), expected.size()) << s.word;
      for (size_t i = 0; i < expected.size(); ++i) {
        const Fix& f = answer.fixes[i];
        EXPECT_LE(s.contextBase + f.from, s.first) << s.word;
        EXPECT_GE(s.contextBase + f.to, s.first + s.length) << s.word;
        EXPECT_EQ(ReplaceCharacters(line, s.contextBase + f.from, s.contextBase + f.to, f.text),
                  ReplaceCharacters(line, expected[i].from, expected[i].to, expected[i].text))
            << s.word << " -> " << expected[i].text;
        ++checkedFixes;
      }
      if (!expected.empty()) {
        EXPECT_NE(answer.shown.find(FixedStretch(*s.context, answer, 0)), std::string::npos);
      }
    }
  }
  EXPECT_GT(checkedFixes, 20u);
  EXPECT_GT(windowed, 20u);
}

TEST(Suggestions, TheThreadsAnswersAreThoseWorkedOutOnTheSpot) {
  test::Scratch scratch;
  auto checker = test::TestChecker(scratch.folder);
  int wake[2];
  ASSERT_EQ(pipe(wake), 0);
  CheckedDocument doc("file:///t", "t", CheckMode::Text);
  doc.SetText("ไปโรงเรยน ประเทส อรอย wrold\nขอบคุน ประเทส\n");
  doc.Refresh(LineReading{*checker});
  std::vector<LineStop> stops;
  for (size_t l = 0; l < doc.lineCount(); ++l)
    for (const LineStop& s : doc.stopsOf(l)) stops.push_back(s);
  ASSERT_GE(stops.size(), 4u);
  {
    Suggestions suggestions(wake[1]);
    {
      const std::lock_guard<std::mutex> hold(suggestions.checkerLock());
      suggestions.Reset(checker.get(), 5);
    }
    for (const LineStop& s : stops) suggestions.Request(s.key, s.context, s.InContext(), false);
    bool waiting = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waiting && std::chrono::steady_clock::now() < deadline) {
      // Woken when answers are ready.
      pollfd p{wake[0], POLLIN, 0};
      char b;
      if (poll(&p, 1, 1000) == 1) {
        ASSERT_EQ(read(wake[0], &b, 1), 1);
      }
      suggestions.TakeNews(&waiting);
    }
    for (const LineStop& s : stops) {
      const Suggestions::View answers = suggestions.Answers();
      const SuggestionAnswer* a = answers.Find(s.key);
      ASSERT_TRUE(a) << s.word;
      EXPECT_EQ(a->shown, AnswerOf(*checker, *s.context, s.InContext(), 5).shown);
    }
  }
  close(wake[0]);
  close(wake[1]);
}

}  // namespace
}  // namespace speller::lsp
