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
  return lines;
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

}  // namespace
