// The built Varnix.DCT on the two demo documents: the correct everyday words
// a writer meets there do not stop the spell check, and every planted
// misspelling (demo/README.md) still does.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dict_test_util.h"
#include "files/code_tables.h"
#include "spell/dict_code.h"
#include "spell/matcher.h"
#include "spell/spell_check_pass.h"
#include "spell_rig.h"
#include "text/thai_chars.h"

namespace speller::test {
namespace {

std::unique_ptr<Dictionary> BuiltDictionary() {
  std::ifstream in(SPELLER_BUILD_DIR "/Varnix.DCT", std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  return dicttest::FromFileBytes(file);
}

// A demo document's lines in TIS-620; LETTER.CKU is in the Kaset code.
std::vector<std::string> DemoLines(const std::string& name) {
  std::ifstream in(std::string(SPELLER_SOURCE_DIR) + "/demo/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (name.ends_with(".CKU"))
      for (char& c : line) c = char(Translate(KasetToTisTable, uint8_t(c)));
    lines.push_back(line);
  }
  return lines;
}

// The stretches where F5 stops on a line, walked as the pass walks it: from
// the line start, at most 250 bytes at a time, on from the end of each span;
// a slice cut short is checked again from its span. With no English checker
// a Latin word passes (a Latin span whose second byte is below 0xA1), and so
// do a letter before a full stop and a lone ณ between spaces.
std::vector<dicttest::Span> Stops(const Dictionary& d, const std::string& text) {
  std::vector<dicttest::Span> stops;
  const auto byte = [&](size_t i) { return i < text.size() ? uint8_t(text[i]) : uint8_t{0}; };
  std::array<uint8_t, kCheckBufferSize> buffer{};
  size_t pos = 0;
  while (pos < text.size()) {
    const auto rest = std::span(reinterpret_cast<const uint8_t*>(text.data()) + pos, text.size() - pos);
    const int whole = ToDictCode(buffer, rest);
    const uint16_t result = MatchText(d, buffer.data());
    if (result == 0) {
      if (whole) break;
      pos += kCheckTextMax;
      continue;
    }
    const size_t start = pos + size_t(SpanStart(result));
    const int length = std::max(SpanLength(result), 1);
    if (!whole && start != pos) {
      pos = start;
      continue;
    }
    const uint8_t first = byte(start), next = byte(start + 1);
    const bool latin = IsLatinLetter(first) && next < 0xA1;
    const bool byRule = length == 1 && (next == '.' || (first == 0xB3 && start > 0 &&
                                                        byte(start - 1) == ' ' && next == ' '));
    if (!latin && !byRule) stops.push_back({int(start), length});
    pos = start + size_t(length);
  }
  return stops;
}

struct Row {
  const char* document;
  int line;           // from 1
  const char* word;   // UTF-8, as it stands in the line
  bool stops;         // a planted misspelling
};

// The correct words the everyday list once lacked, where they stand, and
// the twenty planted misspellings.
const Row kRows[] = {
    {"MARKET.TXT", 32, "บรรณารักษ์", false},
    {"MARKET.TXT", 70, "โหระพา", false},
    {"MARKET.TXT", 71, "มะเขือ", false},
    {"MARKET.TXT", 84, "ทน", false},
    {"MARKET.TXT", 92, "ปะ", false},
    {"MARKET.TXT", 101, "นม", false},
    {"MARKET.TXT", 104, "ถลอก", false},
    {"MARKET.TXT", 111, "สังกะสี", false},
    {"MARKET.TXT", 153, "หมี่", false},
    {"MARKET.TXT", 157, "ขำ", false},
    {"MARKET.TXT", 161, "ซุป", false},
    {"MARKET.TXT", 188, "คีรีขันธ์", false},
    {"MARKET.TXT", 209, "งบ", false},
    {"MARKET.TXT", 216, "ผม", false},
    {"MARKET.TXT", 242, "มะเขือเปราะ", false},
    {"MARKET.TXT", 242, "โหระพา", false},
    {"MARKET.TXT", 250, "มะเขือเปราะ", false},
    {"MARKET.TXT", 250, "โหระพา", false},
    {"MARKET.TXT", 256, "มะเขือเปราะ", false},
    {"MARKET.TXT", 268, "เต็นท์", false},
    {"MARKET.TXT", 296, "ผักตบชวา", false},
    // A word ending in ์ once stopped twice: at สงกราน, then at ต์.
    {"LETTER.CKU", 144, "สงกรานต์", false},
    {"LETTER.CKU", 202, "สงกรานต์", false},
    {"LETTER.CKU", 205, "สงกรานต์", false},
    {"LETTER.CKU", 225, "สงกรานต์", false},

    {"MARKET.TXT", 156, "ก๊วยเตี๋ยว", true},
    {"MARKET.TXT", 177, "เพื้อน", true},
    {"MARKET.TXT", 182, "โอกาศ", true},
    {"MARKET.TXT", 195, "กำลง", true},
    {"MARKET.TXT", 202, "บรรยากาส", true},
    {"MARKET.TXT", 230, "อนุญาติ", true},
    {"MARKET.TXT", 246, "กระทิ", true},
    {"MARKET.TXT", 263, "ขอบคุน", true},
    {"MARKET.TXT", 272, "สังเกตุ", true},
    {"MARKET.TXT", 277, "พลาสติค", true},
    {"LETTER.CKU", 68, "หงุดหงิต", true},
    {"LETTER.CKU", 92, "คิดถีง", true},
    {"LETTER.CKU", 100, "ไอศครีม", true},
    {"LETTER.CKU", 122, "อรอย", true},
    {"LETTER.CKU", 159, "ตุ้กตา", true},
    {"LETTER.CKU", 173, "เกษียน", true},
    {"LETTER.CKU", 176, "ประเทส", true},
    {"LETTER.CKU", 185, "เรยน", true},
    {"LETTER.CKU", 210, "พิเศส", true},
    {"LETTER.CKU", 233, "อุณภูมิ", true},
};

TEST(DemoStops, CorrectWordsPassAndPlantedMisspellingsStop) {
  const auto dict = BuiltDictionary();
  if (!dict) GTEST_SKIP() << "no Varnix.DCT in the build folder";
  for (const Row& row : kRows) {
    const std::vector<std::string> lines = DemoLines(row.document);
    ASSERT_LE(size_t(row.line), lines.size()) << row.document;
    const std::string& line = lines[size_t(row.line - 1)];
    const std::string word = T(row.word);
    const size_t at = line.find(word);
    ASSERT_NE(at, std::string::npos) << row.document << " line " << row.line << " has no " << row.word;
    bool stopped = false;
    for (const dicttest::Span& s : Stops(*dict, line))
      stopped |= size_t(s.start) < at + word.size() && size_t(s.start + s.length) > at;
    EXPECT_EQ(stopped, row.stops) << row.document << " line " << row.line << ": " << row.word;
  }
}

// The walk above is the pass's: F5 over each whole document, Space at every
// dialog, shows the misspelled-word dialog as often as the walk stops and
// reaches the end.
TEST(DemoStops, ThePassStopsWhereTheWalkDoes) {
  const auto dict = BuiltDictionary();
  if (!dict) GTEST_SKIP() << "no Varnix.DCT in the build folder";
  for (const char* name : {"MARKET.TXT", "LETTER.CKU"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> lines = DemoLines(name);
    int stops = 0;
    for (const std::string& line : lines) stops += int(Stops(*dict, line).size());
    SpellRig rig(lines);
    rig.p->dictionary = *dict;
    std::string keys;
    for (int i = 0; i < stops; ++i) keys += "key Space\n";
    ASSERT_EQ(rig.Run(CheckSpellingCommand, keys + "key Enter\n"), "");
    EXPECT_EQ(rig.Dialogs(), stops);
    EXPECT_EQ(rig.Tones(880, 150), 1) << "the pass reached the end";
  }
}

}  // namespace
}  // namespace speller::test
