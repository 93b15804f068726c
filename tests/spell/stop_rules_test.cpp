// The spans the measuring tools count: the pass's fixed rules on a line
// without its terminating zero, every Latin word taken as accepted, and the
// tools' walk held against the pass's own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dict_test_util.h"
#include "spell/matcher.h"
#include "spell/measured_spans.h"
#include "spell/stop_finder.h"
#include "text/thai_chars.h"

namespace {

struct Case {
  const char* name;
  std::string line;  // TIS-620 bytes
  size_t at;
  int length;
  bool stops;
};

TEST(StopsOnFixedRules, EachRuleOnTheBytesAroundTheSpan) {
  const std::string kaKai = "\xA1";  // ก
  const std::string noNen = "\xB3";  // ณ
  const Case cases[] = {
      {"a Thai span", "\xA1\xA2\xA3", 0, 2, true},
      {"a letter before a full stop", kaKai + ".", 0, 1, false},
      {"two letters before a full stop", kaKai + kaKai + ".", 0, 2, true},
      {"a lone no nen between spaces", " " + noNen + " ", 1, 1, false},
      {"no nen at the line's start", noNen + " ", 0, 1, true},
      {"no nen before the line's end", " " + noNen, 1, 1, true},
      {"a Latin word before a space", "abc def", 0, 3, false},
      {"a Latin letter at the line's end", "x", 0, 1, false},
      {"a Latin letter before Thai", "x" + kaKai, 0, 2, true},
      {"a span past the line", kaKai, 1, 1, false},
      {"an empty span", kaKai, 0, 0, false},
  };
  for (const Case& c : cases) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.line.data());
    EXPECT_EQ(speller::StopsOnFixedRules({bytes, c.line.size()}, c.at, c.length), c.stops) << c.name;
  }
}

// The stops NextStop finds on the line when every stop is skipped.
std::vector<speller::MeasuredSpan> PassStops(const speller::Dictionary& dict, const std::string& line) {
  const std::vector<std::string> noWords;
  const speller::StopRules rules{dict, noWords, nullptr};
  std::vector<uint8_t> block(line.begin(), line.end());
  block.push_back(0);
  std::vector<speller::MeasuredSpan> out;
  speller::StopSpan stop;
  for (size_t at = 0, next = 0; speller::NextStop(rules, block, at, &stop, &next); at = next)
    out.push_back({static_cast<int>(stop.start), stop.length});
  return out;
}

// Lines of Thai letters and marks, Latin words, digits, spaces, full stops
// and ณ, some longer than a slice, so that every step kind of the walk is
// taken.
std::vector<std::string> RandomLines(std::mt19937& rng, int count) {
  const std::string pieces[] = {"\xA1", "\xA2", "\xB9", "\xC1", "\xD2", "\xD4", "\xE0", "\xE8", "\xB3",
                                " ",    ".",    "abc",  "x",    "7",    "\xA1\xD2", "\xC1\xD2"};
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line;
    const int n = static_cast<int>(rng() % (i % 5 == 0 ? 400 : 40));
    for (int k = 0; k < n; ++k) line += pieces[rng() % std::size(pieces)];
    lines.push_back(line);
  }
  // Words and spaces past a slice, the 250th byte inside a word whose
  // first letter is a word too.
  std::string words;
  for (int k = 0; k < 100; ++k) words += "\xA1\xD2 ";  // กา
  lines.push_back(words);
  return lines;
}

TEST(NextStop, ASliceBoundaryMakesNoStopOfItsOwn) {
  std::ifstream in(SPELLER_BUILD_DIR "/Varnix.DCT", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(file.empty()) << "no Varnix.DCT in the build folder";
  const auto dict = speller::dicttest::FromFileBytes(file);
  // Long lines of correct Thai: a word the 250th byte cuts is no stop.
  const std::string word = "\xC0\xD2\xC9\xD2\xE4\xB7\xC2";  // ภาษาไทย
  std::string spaced, unspaced;
  for (int i = 0; i < 40; ++i) spaced += word + " ";
  for (int i = 0; i < 100; ++i) unspaced += word;
  EXPECT_TRUE(PassStops(*dict, spaced).empty());
  EXPECT_TRUE(PassStops(*dict, unspaced).empty());

  // Every word of the list written again and again without a space: a run
  // the pass walks clean within one slice stays clean when it fills many,
  // wherever their cuts fall in the word (the matcher's walk near a cut can
  // stop on the cut word's first part, or on a word it made of the cut
  // word's letters, and a walk begun there is out of step with the words).
  std::ifstream all(SPELLER_SOURCE_DIR "/data/dict/words.txt", std::ios::binary);
  int clean = 0;
  std::vector<std::string> stopped;
  for (std::string w; std::getline(all, w);) {
    if (w.empty()) continue;
    std::string inSlice, longer;
    while (inSlice.size() + w.size() <= 250) inSlice += w;
    if (!PassStops(*dict, inSlice).empty()) continue;
    ++clean;
    while (longer.size() < 600) longer += w;
    if (!PassStops(*dict, longer).empty()) stopped.push_back(w);
  }
  EXPECT_GT(clean, 10000);
  EXPECT_TRUE(stopped.empty()) << stopped.size() << " words stop the pass, the first " << (stopped.empty() ? "" : stopped[0]);

  // Lines of frequent words, some runs longer than a slice, give the same
  // stops wherever the slices fall: behind 0 to 29 spaces.
  std::ifstream list(SPELLER_SOURCE_DIR "/data/dict/words.txt", std::ios::binary);
  std::vector<std::string> words;
  for (std::string w; std::getline(list, w) && words.size() < 2000;)
    if (!w.empty()) words.push_back(w);
  ASSERT_EQ(words.size(), 2000u);
  std::mt19937 rng(250);
  int moved = 0;
  for (int round = 0; round < 60; ++round) {
    std::string line;
    while (line.size() < 700) line += words[rng() % words.size()] + (rng() % 8 == 0 ? " " : "");
    const auto base = PassStops(*dict, line);
    for (int pad = 1; pad < 30; ++pad) {
      auto shifted = PassStops(*dict, std::string(size_t(pad), ' ') + line);
      for (auto& s : shifted) s.start -= pad;
      bool same = shifted.size() == base.size();
      for (size_t i = 0; same && i < base.size(); ++i)
        same = shifted[i].start == base[i].start && shifted[i].length == base[i].length;
      if (!same) ++moved;
    }
  }
  EXPECT_EQ(moved, 0) << "of " << 60 * 29 << " shifted lines";
}

TEST(PersonalWordIndex, AnswersAsTheListOfWordsDoes) {
  // Words and lines of a few letters and a space, so that words often
  // cover stretches, partly cover them, or run past the line.
  std::mt19937 rng(500);
  const char letters[] = {'\xA1', '\xA2', '\xD2', '\xE8', ' '};
  auto random = [&](size_t n) {
    std::string t;
    for (size_t i = 0; i < n; ++i) t += letters[rng() % std::size(letters)];
    return t;
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> words;
    speller::PersonalWordIndex index;
    const int count = int(rng() % 30);
    for (int i = 0; i < count; ++i) {
      words.push_back(random(1 + rng() % (i == 0 ? 60 : 8)));
      index.Add(words.back());
    }
    const std::string line = random(rng() % 40);
    std::vector<uint8_t> block(line.begin(), line.end());
    block.resize(block.size() + rng() % 3, 0);
    for (size_t at = 0; at <= block.size(); ++at)
      for (int length = 0; length < 8; ++length)
        ASSERT_EQ(index.Covers(block, at, length), speller::PersonalWordCovers(words, block, at, length))
            << "round " << round << " at " << at << " length " << length;
  }
}

TEST(MeasuredSpans, FindTheStopsOfThePassWalk) {
  std::mt19937 rng(41);
  std::vector<std::string> lines = RandomLines(rng, 3000);
  const auto small = speller::dicttest::Build({"กา", "มา", "ก", "นา", "เก่า"});
  std::ifstream in(SPELLER_BUILD_DIR "/Varnix.DCT", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(file.empty()) << "no Varnix.DCT in the build folder";
  const auto built = speller::dicttest::FromFileBytes(file);
  for (const speller::Dictionary* dict : {small.get(), built.get()}) {
    size_t stops = 0;
    for (const std::string& line : lines) {
      const std::span bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
      const auto measured =
          speller::MeasuredSpans([&](const uint8_t* t) { return speller::MatchText(*dict, t); }, bytes);
      const auto pass = PassStops(*dict, line);
      ASSERT_EQ(measured.size(), pass.size()) << line;
      for (size_t i = 0; i < pass.size(); ++i) {
        EXPECT_EQ(measured[i].start, pass[i].start) << line;
        EXPECT_EQ(measured[i].length, pass[i].length) << line;
      }
      stops += pass.size();
    }
    EXPECT_GT(stops, 1000u);  // the lines do stop the walk
  }
}

// An English checker that accepts the words of even length, and notes
// every word it is asked.
struct NotingChecker final : speller::LatinWordChecker {
  bool Accepts(std::span<const uint8_t> word) override {
    asked.emplace_back(word.begin(), word.end());
    return word.size() % 2 == 0;
  }
  std::vector<std::string> asked;
};

TEST(LatinStopsWithoutWalk, GivesTheWalksStopsOnLatinWordsAndAsksTheSame) {
  // Latin runs after spaces, digits, signs, Thai letters, ๆ and ฯ (which
  // the matcher may start again after), inside long runs of Thai that cut
  // slices, longer than a slice, with personal words over some.
  const std::string pieces[] = {"\xA1", "\xA2", "\xB9", "\xC1", "\xD2", "\xD4", "\xE0", "\xE8", "\xE6", "\xCF",
                                " ",    ".",    "abc",  "x",    "Word", "7",    "\xF1", "\x1F", "\xA1\xD2", "("};
  std::mt19937 rng(77);
  std::vector<std::string> lines;
  for (int i = 0; i < 4000; ++i) {
    std::string line;
    const int n = static_cast<int>(rng() % (i % 4 == 0 ? 300 : 30));
    for (int k = 0; k < n; ++k) line += pieces[rng() % std::size(pieces)];
    if (i % 50 == 0) line += " " + std::string(260, 'q');
    if (i % 70 == 0) line.insert(rng() % (line.size() + 1), i % 140 ? "[" : "\x7F");
    lines.push_back(line);
  }
  // Words the walk goes through clean up to ๆ or ฯ and a Latin word that
  // a slice's end cuts, from each place in the slice.
  std::string words;
  for (int i = 0; i < 123; ++i) words += "\xA1\xD2";  // กา
  const std::string thai = "\xC0\xD2\xC9\xD2\xE4\xB7\xC2";  // ภาษาไทย
  std::string thaiWords;
  for (int i = 0; i < 36; ++i) thaiWords += thai;
  for (const char* mark : {"\xE6", "\xCF", " "})
    for (int pad = 0; pad < 8; ++pad) {
      lines.push_back(std::string(size_t(pad), ' ') + words + mark + "abcdefgh " + words);
      lines.push_back(std::string(size_t(pad), ' ') + thaiWords + mark + "abcdefgh " + thaiWords);
    }
  std::ifstream in(SPELLER_BUILD_DIR "/Varnix.DCT", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(file.empty()) << "no Varnix.DCT in the build folder";
  const auto built = speller::dicttest::FromFileBytes(file);
  const auto small = speller::dicttest::Build({"กา", "มา", "ก", "นา", "เก่า"});
  const std::vector<std::string> personal = {"Word", "xab"};
  for (const speller::Dictionary* dict : {small.get(), built.get()}) {
    int alone = 0, walked = 0;
    for (const std::string& line : lines) {
      std::vector<uint8_t> block(line.begin(), line.end());
      block.resize(16 * ((line.size() + 17) / 16), 0);  // as a line block
      NotingChecker walkAsked, aloneAsked;
      std::vector<speller::StopSpan> walk;
      speller::StopRules rules{*dict, personal, &walkAsked};
      speller::StopSpan stop;
      for (size_t at = 0, next = 0; speller::NextStop(rules, block, at, &stop, &next); at = next) {
        size_t start = stop.start;
        while (start < line.size() && block[start] == 0x1F) ++start;
        if (start < line.size() && speller::IsLatinLetter(block[start])) walk.push_back(stop);
      }
      rules.english = &aloneAsked;
      std::vector<speller::StopSpan> stops;
      if (!speller::LatinStopsWithoutWalk(rules, block, &stops)) {
        ++walked;
        EXPECT_TRUE(stops.empty());
        EXPECT_TRUE(aloneAsked.asked.empty());
        continue;
      }
      ++alone;
      ASSERT_EQ(stops.size(), walk.size()) << line;
      for (size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(stops[i].start, walk[i].start) << line;
        EXPECT_EQ(stops[i].length, walk[i].length) << line;
      }
      EXPECT_EQ(aloneAsked.asked, walkAsked.asked) << line;
    }
    EXPECT_GT(alone, 1000);
    EXPECT_GT(walked, 1000);
  }
}

}  // namespace
