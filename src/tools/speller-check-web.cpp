// The checker page's module: speller-check's Checker for a text of the page
// (web/check.js). The page hands over its text in UTF-8 with LF line ends
// and gets its answers as JSON, with every position in UTF-16 units of the
// whole text, as the page's strings count.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/checker.h"
#include "check/line_source.h"
#include "engine/word_list.h"

namespace {

std::unique_ptr<speller::Checker> checker;
// The engine's word list, built in the page from its word table (the file
// the desktop maps is four times the table's size: more than a page
// should fetch).
std::vector<uint8_t> engineWords;
std::string answer;  // the last answer, read by the page before its next call

// A line of the text and where its characters lie in UTF-16 units.
struct PageLine {
  speller::CheckLine line;
  size_t base = 0;              // UTF-16 units of the text before the line
  std::vector<uint32_t> units;  // units before each character, and in all
};

void Decode(std::string_view raw, size_t base, PageLine& p) {
  speller::DecodeLine(raw, speller::TextCode::Utf8, p.line);
  p.base = base;
  p.units.assign(1, 0);
  for (size_t i = 0; i < p.line.length; ++i) {
    // A character of four UTF-8 bytes lies beyond the BMP: two units.
    const size_t bytes = p.line.RawOffset(i + 1) - p.line.RawOffset(i);
    p.units.push_back(p.units.back() + (bytes == 4 ? 2 : 1));
  }
}

// Calls f(line) for each line of the text, in order.
template <typename F>
void EachLine(std::string_view text, F f) {
  PageLine p;
  size_t base = 0;
  for (size_t at = 0;;) {
    const size_t end = text.find('\n', at);
    const std::string_view raw = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    Decode(raw, base, p);
    if (!f(p)) return;
    if (end == std::string_view::npos) return;
    base += p.units.back() + 1;
    at = end + 1;
  }
}

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 15];
      out += kHex[c & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// The character at a UTF-16 position of the line (the one it falls in).
size_t CharAt(const PageLine& p, size_t unit) {
  size_t i = 0;
  while (i + 1 < p.units.size() && p.units[i + 1] <= unit) ++i;
  return i;
}

}  // namespace

extern "C" {

// Builds the engine's word list from the bytes of its word table
// (words.tsv); 1 when it is built, 0 with the reason as the answer.
EMSCRIPTEN_KEEPALIVE int CheckBuildWords(const char* table, int size) {
  std::vector<speller::WordEntry> entries;
  answer.clear();
  if (size < 0 || !speller::ReadWordTable(std::string_view(table, size_t(size)), &entries, &answer)) return 0;
  engineWords = speller::BuildWordList(std::move(entries));
  return 1;
}

// Opens the checker: the engine with the word list built above (the
// editor's own dictionary and rules when none was), the personal dictionary
// at `personal`, English through the Hunspell dictionary at `english` (a
// base path without .aff/.dic; "off" for none). 1 when it opened; the
// warning, if any, is the answer. Opening again starts afresh (the page does
// when the personal dictionary changed under it).
EMSCRIPTEN_KEEPALIVE int CheckOpen(const char* personal, const char* english) {
  speller::CheckerSetup setup;
  setup.personal = personal;
  setup.english = english;
  setup.wordBytes = engineWords;
  setup.asEditor = engineWords.empty();
  std::string error, warning;
  checker = std::make_unique<speller::Checker>();
  const bool opened = checker->Open(setup, &error, &warning);
  if (!opened) checker.reset();
  answer = opened ? warning : error;
  return opened ? 1 : 0;
}

// The stops of the text: [[from, to, "kind"], ...].
EMSCRIPTEN_KEEPALIVE const char* CheckText(const char* text) {
  answer = "[";
  std::vector<speller::CheckStop> stops;
  EachLine(text, [&](const PageLine& p) {
    if (checker) checker->FindStops(p.line, stops);
    for (const speller::CheckStop& s : stops) {
      if (answer.size() > 1) answer += ',';
      answer += '[' + std::to_string(p.base + p.units[s.start]) + ',' +
                std::to_string(p.base + p.units[s.start + s.length]) + ",\"" + speller::StopKindName(s.kind) + "\"]";
    }
    stops.clear();
    return true;
  });
  answer += ']';
  return answer.c_str();
}

// The suggestions for the stop [from, to) of the text: [[from, to, "text"],
// ...], best first, each replacing the range with the text.
EMSCRIPTEN_KEEPALIVE const char* CheckSuggest(const char* text, int from, int to, int most) {
  answer = "[";
  EachLine(text, [&](const PageLine& p) {
    const size_t end = p.base + p.units.back();
    if (size_t(from) > end) return true;
    if (!checker) return false;
    speller::CheckStop stop;
    stop.start = CharAt(p, size_t(from) - p.base);
    stop.length = std::max<size_t>(1, CharAt(p, size_t(std::max(from, to)) - p.base) - stop.start);
    for (const speller::Replacement& r : checker->Suggest(p.line, stop, most)) {
      if (answer.size() > 1) answer += ',';
      answer += '[' + std::to_string(p.base + p.units[r.from]) + ',' + std::to_string(p.base + p.units[r.to]) + ',';
      AppendJsonString(answer, r.text);
      answer += ']';
    }
    return false;
  });
  answer += ']';
  return answer.c_str();
}

// Stores a word (UTF-8) in the personal dictionary; 1 when it is written,
// 0 with the reason as the answer.
EMSCRIPTEN_KEEPALIVE int CheckAddWord(const char* word) {
  answer.clear();
  if (!checker) return 0;
  checker->personal().Add(word);
  return checker->personal().Save(&answer) ? 1 : 0;
}

// The answer of the last call.
EMSCRIPTEN_KEEPALIVE const char* CheckAnswer() { return answer.c_str(); }

}  // extern "C"
