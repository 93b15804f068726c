// The spans the measuring tools count: the pass's fixed rules on a line
// without its terminating zero, every Latin word taken as accepted.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
