// What the report shows of a word in each code: UTF-8 a terminal can show,
// with U+FFFD for what is no character and for control characters.
#include <gtest/gtest.h>

#include "check/text_codes.h"
#include "check_test_util.h"

namespace speller::checktest {
namespace {

TEST(ShownText, IsUtf8WithoutControlsWhateverTheCode) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* name;
    std::string text;
    TextCode code;
    std::string shown;
  } cases[] = {
      {"UTF-8 stays", U(T("กิน")) + " ok", TextCode::Utf8, U(T("กิน")) + " ok"},
      {"TIS-620 becomes UTF-8", T("กิน"), TextCode::Tis620, U(T("กิน"))},
      {"so does the Kaset code", TisToCode(T("กิน"), TextCode::Kaset), TextCode::Kaset, U(T("กิน"))},
      {"an escape sequence cannot steer the terminal", "\x1B[2J", TextCode::Tis620, r + "[2J"},
      {"nor a C1 control in UTF-8", "a\xC2\x9B" "1m", TextCode::Utf8, "a" + r + "1m"},
      {"nor one in TIS-620", "a\x9B", TextCode::Tis620, "a" + r},
      {"bytes that are not UTF-8", "a\xE0\xB8", TextCode::Utf8, "a" + r + r},
      {"bytes TIS-620 leaves unassigned", "\xDB\xFC", TextCode::Tis620, r + r},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.text, c.code), c.shown) << c.name;
}

}  // namespace
}  // namespace speller::checktest
