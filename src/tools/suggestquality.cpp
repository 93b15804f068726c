// suggestquality: how often speller-check's Thai suggestions hold the word
// that was meant. Typos are put into the lines of a TIS-620 text that the
// checker passes, one of each kind a line as dictquality puts them (a
// consonant replaced by another in use, a Thai letter deleted, two
// different Thai neighbours swapped, a mark inserted after a Thai letter;
// the same seed), and for each typo the checker stops at (within 3 bytes of
// the change) the suggestions for the Thai run around it are made: the
// share where the original run is the first suggestion, where it is among
// the first five, and the time one suggestion list takes.
//   suggestquality DICTFILE TEXTFILE [--seed N] [--every N]
// --every N takes every N-th line that passes (1: all).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "check/checker.h"
#include "check/thai_suggest.h"
#include "spell/stop_finder.h"
#include "spell/typos.h"

namespace {

using namespace speller;
using Line = std::string;  // TIS-620 bytes

bool IsThai(uint8_t b) { return b >= 0xA1 && b <= 0xFB; }
bool IsRunByte(uint8_t b) { return b >= 0xA1 && b <= 0xEE && !(b >= 0xDB && b <= 0xDF); }

std::vector<StopSpan> Stops(const StopRules& rules, const Line& line) {
  std::vector<uint8_t> block(line.begin(), line.end());
  block.resize(16 * ((line.size() + 17) / 16), 0);
  std::vector<StopSpan> out;
  size_t at = 0;
  StopSpan s;
  while (NextStop(rules, block, at, &s, &at)) out.push_back(s);
  return out;
}


}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: suggestquality DICTFILE TEXTFILE [--seed N] [--every N]\n");
    return 2;
  }
  unsigned seed = 20240;
  size_t every = 1;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seed") == 0) seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
    if (std::strcmp(argv[i], "--every") == 0) every = std::max<size_t>(1, std::strtoul(argv[i + 1], nullptr, 10));
  }
  Dictionary d;
  std::string error;
  if (!ReadDictionaryFile(argv[1], d, &error)) {
    std::fprintf(stderr, "suggestquality: %s\n", error.c_str());
    return 1;
  }
  std::FILE* f = std::fopen(argv[2], "rb");
  if (!f) {
    std::fprintf(stderr, "suggestquality: cannot read %s\n", argv[2]);
    return 1;
  }
  std::vector<Line> lines;
  Line line;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r' && c != 0) {
      line.push_back(char(c));
    }
  }
  std::fclose(f);

  const std::vector<std::string> noWords;
  const StopRules rules{d, noWords, nullptr};
  const WordRanks ranks(BuiltInWordList());
  const ThaiSuggester suggester(d, noWords, ranks);
  std::vector<const Line*> clean;
  for (const Line& l : lines)
    if (std::any_of(l.begin(), l.end(), [](char c) { return IsThai(uint8_t(c)); }) && Stops(rules, l).empty())
      clean.push_back(&l);

  std::mt19937 rng(seed);
  long caught[kTypoKinds] = {}, first[kTypoKinds] = {}, five[kTypoKinds] = {}, any[kTypoKinds] = {};
  double seconds = 0;
  long lists = 0;
  for (size_t n = 0; n < clean.size(); ++n) {
    const Line& original = *clean[n];
    for (int k = 0; k < kTypoKinds; ++k) {
      const std::optional<Typo> t =
          MakeTypo(rng, std::span(reinterpret_cast<const uint8_t*>(original.data()), original.size()), TypoKind(k));
      if (!t || n % every != 0) continue;
      const Line typed(t->line.begin(), t->line.end());
      bool near = false;
      for (const StopSpan& s : Stops(rules, typed))
        near = near || (int(s.start) <= t->high + 3 && int(s.start) + s.length - 1 >= t->low - 3);
      if (!near) continue;
      ++caught[k];
      // The Thai run around the change, and the same run before it.
      size_t a = size_t(std::min<int>(t->low, int(typed.size()) - 1)), b = a + 1;
      if (!IsRunByte(uint8_t(typed[a]))) continue;
      while (a > 0 && IsRunByte(uint8_t(typed[a - 1]))) --a;
      while (b < typed.size() && IsRunByte(uint8_t(typed[b]))) ++b;
      const long delta = long(typed.size()) - long(original.size());
      const Line meant = original.substr(a, size_t(long(b - a) - delta));
      const uint8_t before = a > 0 ? uint8_t(typed[a - 1]) : 0;
      const uint8_t after = b < typed.size() ? uint8_t(typed[b]) : 0;
      const auto start = std::chrono::steady_clock::now();
      const auto list = suggester.Suggest(std::string_view(typed).substr(a, b - a), before, after, 10);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++lists;
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].text == meant) {
          first[k] += i == 0;
          five[k] += i < 5;
          ++any[k];
        }
    }
  }
  long c = 0, f1 = 0, f5 = 0, f10 = 0;
  for (int k = 0; k < kTypoKinds; ++k) {
    c += caught[k], f1 += first[k], f5 += five[k], f10 += any[k];
    std::printf("  %-20s %6ld caught: first %.1f%%, first five %.1f%%, first ten %.1f%%\n", TypoKindName(TypoKind(k)),
                caught[k], caught[k] ? 100.0 * first[k] / caught[k] : 0.0,
                caught[k] ? 100.0 * five[k] / caught[k] : 0.0, caught[k] ? 100.0 * any[k] / caught[k] : 0.0);
  }
  std::printf("suggestions: the meant run first %.1f%%, among the first five %.1f%%, among the ten %.1f%% of %ld "
              "caught typos (lines %zu, every %zu, seed %u)\n",
              c ? 100.0 * f1 / c : 0.0, c ? 100.0 * f5 / c : 0.0, c ? 100.0 * f10 / c : 0.0, c, clean.size(), every,
              seed);
  std::printf("time per suggestion list: %.2f ms (%ld lists)\n", lists ? 1000.0 * seconds / double(lists) : 0.0,
              lists);
  return 0;
}
