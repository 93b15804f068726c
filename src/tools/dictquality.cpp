// dictquality: how well a dictionary tells correct Thai text from text with
// typing errors.
//
//   dictquality DICTFILE TEXTFILE [--seed N] [--spans FILE]
//   dictquality --libthai TEXTFILE [--seed N] [--spans FILE]
//
// TEXTFILE holds TIS-620 lines of correct text. Each line is walked the way
// the spell-check pass walks it: MatchText on at most 250 bytes in the
// dictionary code, from the line start and then from the end of each span it
// reports. English spans and the one-letter spans the pass accepts by rule do
// not count. False alarms are the remaining spans per 1000 Thai characters.
//
// Detection: every line without a span gets, one at a time, one typo of each
// kind at a random place (a fixed seed, so runs repeat): a consonant replaced
// by another, a Thai letter deleted, two different neighbours swapped, a mark
// inserted. A typo is caught when the walk of the changed line gives a Thai
// span that comes within 3 bytes of it.
//
// With --libthai the checker is libthai's word breaker instead: a stretch is
// flagged where its cutting leaves a chunk that is not a word of its list
// (neighbouring chunks of that kind make one stretch). --spans writes every
// counted false alarm, one a line, to FILE.
#include <datrie/trie.h>
#include <thai/thbrk.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "spell/dict_code.h"
#include "spell/dict_tree.h"
#include "spell/dictionary.h"
#include "spell/matcher.h"

namespace {

using speller::Dictionary;
using Line = std::vector<uint8_t>;

struct Span {
  int start;  // byte offset in the line
  int length;
};

bool IsThai(uint8_t b) { return b >= 0xA1 && b <= 0xFB; }
bool IsLatin(uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsConsonant(uint8_t b) { return b >= 0xA1 && b <= 0xCE; }

// The spans the pass would neither hand to the English checker nor accept by
// its rules: a one-letter span before a full stop, a lone ณ between spaces.
bool CountsAsThai(const Line& line, Span s) {
  uint8_t first = line[static_cast<size_t>(s.start)];
  if (IsLatin(first)) return false;
  size_t after = static_cast<size_t>(s.start + s.length);
  uint8_t next = after < line.size() ? line[after] : 0;
  if (s.length == 1 && next == '.') return false;
  if (s.length == 1 && first == 0xB3 && s.start > 0 &&
      line[static_cast<size_t>(s.start - 1)] == ' ' && next == ' ')
    return false;
  return true;
}

// --- the dictionary as checker -------------------------------------------

std::optional<Dictionary> ReadDictionary(const char* path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "rb"), std::fclose);
  if (!f) return std::nullopt;
  std::array<uint8_t, 128> head{};
  if (std::fread(head.data(), 1, head.size(), f.get()) != head.size()) return std::nullopt;
  Dictionary d;
  for (size_t i = 0; i < d.index.size(); ++i)
    d.index[i] = static_cast<uint16_t>(head[2 * i] | head[2 * i + 1] << 8);
  std::fread(d.trie.data(), 1, d.trie.size(), f.get());  // a short tree stays zero
  if (std::ferror(f.get())) return std::nullopt;
  BuildChildTable(d);
  return d;
}

// Walks a line as the pass does, from the start and on from each span's end,
// 250 bytes at a time, and returns the spans that count.
std::vector<Span> DictSpans(const Dictionary& dict, const Line& text) {
  Line line = text;
  line.push_back(0);
  std::vector<Span> out;
  std::array<uint8_t, speller::kCheckBufferSize> buffer{};
  size_t pos = 0;
  while (pos + 1 < line.size()) {
    std::span<const uint8_t> rest(line.data() + pos, line.size() - pos);
    int whole = speller::ToDictCode(buffer, rest);
    uint16_t result = speller::MatchText(dict, buffer.data());
    if (result == 0) {
      if (whole) break;
      pos += speller::kCheckTextMax;
      continue;
    }
    int start = result & 0xFF, length = result >> 8;
    if (!whole && start != 0) {  // cut short: look again from the span
      pos += static_cast<size_t>(start);
      continue;
    }
    if (length == 0) length = 1;  // never stand still on a bad span
    Span s{static_cast<int>(pos) + start, length};
    s.length = std::min<int>(s.length, static_cast<int>(text.size()) - s.start);
    if (s.length > 0 && CountsAsThai(text, s)) out.push_back(s);
    pos += static_cast<size_t>(start + length);
  }
  return out;
}

// --- libthai as checker --------------------------------------------------

struct Libthai {
  ThBrk* breaker = nullptr;
  Trie* words = nullptr;
  ~Libthai() {
    if (breaker) th_brk_delete(breaker);
    if (words) trie_free(words);
  }
  bool Open(const char* trie) {
    breaker = th_brk_new(nullptr);
    words = trie_new_from_file(trie);
    return breaker && words;
  }
  // ๆ, ฯ and the digits are signs that the matcher steps over: a chunk is
  // looked up without them (ต่างๆ as ต่าง, ฯลฯ as ล), and one of signs alone
  // is no stretch.
  bool Known(const Line& line, int start, int end) const {
    std::vector<AlphaChar> key;
    for (int i = start; i < end; ++i) {
      uint8_t b = line[static_cast<size_t>(i)];
      if (b == 0xE6 || b == 0xCF || (b >= 0xF0 && b <= 0xF9)) continue;
      key.push_back(0x0E01 + (b - 0xA1));
    }
    if (key.empty()) return true;
    if (key == std::vector<AlphaChar>{0x0E25}) {  // the ล of ฯลฯ
      bool sign = start > 0 && line[static_cast<size_t>(start - 1)] == 0xCF;
      if (sign) return true;
    }
    key.push_back(0);
    return trie_retrieve(words, key.data(), nullptr);
  }
};

std::vector<Span> LibthaiSpans(const Libthai& lt, const Line& line) {
  std::vector<Span> out;
  size_t i = 0;
  while (i < line.size()) {
    if (!IsThai(line[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && IsThai(line[end])) ++end;
    std::vector<thchar_t> run(line.begin() + static_cast<long>(i), line.begin() + static_cast<long>(end));
    run.push_back(0);
    std::vector<int> cuts(run.size());
    int n = th_brk_find_breaks(lt.breaker, run.data(), cuts.data(), cuts.size());
    std::vector<int> edges{0};
    for (int k = 0; k < n; ++k) edges.push_back(cuts[static_cast<size_t>(k)]);
    edges.push_back(static_cast<int>(end - i));
    int base = static_cast<int>(i);
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
      int a = base + edges[k], b = base + edges[k + 1];
      if (b <= a || lt.Known(line, a, b)) continue;
      if (!out.empty() && out.back().start + out.back().length == a)
        out.back().length += b - a;  // neighbouring unknown chunks: one stretch
      else
        out.push_back({a, b - a});
    }
    i = end;
  }
  std::erase_if(out, [&](Span s) { return !CountsAsThai(line, s); });
  return out;
}

// --- typos ------------------------------------------------------------------

struct Typo {
  Line line;
  int low, high;  // bytes of the changed line that the typo touches
};

enum Kind { kReplace, kDelete, kSwap, kInsert, kKinds };
const char* const kKindName[kKinds] = {"replaced consonant", "deleted letter",
                                       "swapped neighbours", "inserted mark"};

// Picks the n-th index (uniformly) among those that satisfy ok.
template <typename Ok>
std::optional<size_t> Pick(std::mt19937& rng, size_t size, Ok ok) {
  std::vector<size_t> places;
  for (size_t i = 0; i < size; ++i)
    if (ok(i)) places.push_back(i);
  if (places.empty()) return std::nullopt;
  return places[rng() % places.size()];
}

std::optional<Typo> MakeTypo(std::mt19937& rng, const Line& line, Kind kind) {
  Typo t{line, 0, 0};
  auto at = [&](size_t i) { return line[i]; };
  switch (kind) {
    case kReplace: {
      auto i = Pick(rng, line.size(), [&](size_t k) { return IsConsonant(at(k)); });
      if (!i) return std::nullopt;
      uint8_t c;
      do {  // another consonant in use today: not ฃ, ฅ or ฦ
        c = static_cast<uint8_t>(0xA1 + rng() % 46);
      } while (c == at(*i) || c == 0xA3 || c == 0xA5 || c == 0xC6);
      t.line[*i] = c;
      t.low = t.high = static_cast<int>(*i);
      return t;
    }
    case kDelete: {
      auto i = Pick(rng, line.size(), [&](size_t k) { return IsThai(at(k)); });
      if (!i) return std::nullopt;
      t.line.erase(t.line.begin() + static_cast<long>(*i));
      t.low = std::max(0, static_cast<int>(*i) - 1);  // the gap lies between these
      t.high = static_cast<int>(*i);
      return t;
    }
    case kSwap: {
      auto i = Pick(rng, line.size() > 0 ? line.size() - 1 : 0, [&](size_t k) {
        return IsThai(at(k)) && IsThai(at(k + 1)) && at(k) != at(k + 1);
      });
      if (!i) return std::nullopt;
      std::swap(t.line[*i], t.line[*i + 1]);
      t.low = static_cast<int>(*i);
      t.high = t.low + 1;
      return t;
    }
    case kInsert: {
      static constexpr std::array<uint8_t, 13> marks = {
          0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC};
      auto i = Pick(rng, line.size(), [&](size_t k) { return IsThai(at(k)); });
      if (!i) return std::nullopt;
      t.line.insert(t.line.begin() + static_cast<long>(*i) + 1, marks[rng() % marks.size()]);
      t.low = t.high = static_cast<int>(*i) + 1;
      return t;
    }
    case kKinds:
      break;
  }
  return std::nullopt;
}

bool Caught(const std::vector<Span>& spans, const Typo& t) {
  for (Span s : spans)
    if (s.start <= t.high + 3 && s.start + s.length - 1 >= t.low - 3) return true;
  return false;
}

std::vector<Line> ReadLines(const char* path) {
  std::vector<Line> lines;
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "rb"), std::fclose);
  if (!f) return lines;
  Line line;
  for (int c; (c = std::fgetc(f.get())) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r' && c != 0) {  // a zero byte would end the line early
      line.push_back(static_cast<uint8_t>(c));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int Usage() {
  std::fprintf(stderr,
               "usage: dictquality DICTFILE TEXTFILE [--seed N] [--spans FILE]\n"
               "       dictquality --libthai TEXTFILE [--seed N] [--spans FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  bool libthai = std::strcmp(argv[1], "--libthai") == 0;
  unsigned seed = 20240;
  const char* spansPath = nullptr;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (std::strcmp(argv[i], "--spans") == 0 && i + 1 < argc)
      spansPath = argv[++i];
    else
      return Usage();
  }

  std::optional<Dictionary> dict;
  Libthai lt;
  if (libthai) {
    if (!lt.Open("/usr/share/libthai/thbrk.tri")) {
      std::fprintf(stderr, "dictquality: cannot open libthai's word list\n");
      return 1;
    }
  } else {
    dict = ReadDictionary(argv[1]);
    if (!dict) {
      std::fprintf(stderr, "dictquality: cannot read %s\n", argv[1]);
      return 1;
    }
  }
  auto spansOf = [&](const Line& l) { return libthai ? LibthaiSpans(lt, l) : DictSpans(*dict, l); };

  std::vector<Line> lines = ReadLines(argv[2]);
  if (lines.empty()) {
    std::fprintf(stderr, "dictquality: no text in %s\n", argv[2]);
    return 1;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> spansOut(spansPath ? std::fopen(spansPath, "wb") : nullptr,
                                                 [](FILE* f) { return f ? std::fclose(f) : 0; });

  long thaiChars = 0, alarms = 0;
  std::vector<const Line*> clean;
  for (const Line& l : lines) {
    long thai = std::count_if(l.begin(), l.end(), IsThai);
    thaiChars += thai;
    std::vector<Span> spans = spansOf(l);
    alarms += static_cast<long>(spans.size());
    if (spans.empty() && thai > 0) clean.push_back(&l);
    if (spansOut)
      for (Span s : spans) {
        std::fwrite(l.data() + s.start, 1, static_cast<size_t>(s.length), spansOut.get());
        std::fputc('\n', spansOut.get());
      }
  }
  std::printf("lines %zu, Thai characters %ld, Thai spans %ld\n", lines.size(), thaiChars, alarms);
  std::printf("false alarms: %.2f per 1000 Thai characters\n",
              thaiChars ? 1000.0 * static_cast<double>(alarms) / static_cast<double>(thaiChars) : 0.0);

  std::mt19937 rng(seed);
  long caught[kKinds] = {}, tried[kKinds] = {};
  for (const Line* l : clean)
    for (int k = 0; k < kKinds; ++k) {
      std::optional<Typo> t = MakeTypo(rng, *l, static_cast<Kind>(k));
      if (!t) continue;
      ++tried[k];
      if (Caught(spansOf(t->line), *t)) ++caught[k];
    }
  long allCaught = 0, allTried = 0;
  for (int k = 0; k < kKinds; ++k) {
    allCaught += caught[k];
    allTried += tried[k];
    std::printf("  %-20s %6ld of %6ld caught (%.1f%%)\n", kKindName[k], caught[k], tried[k],
                tried[k] ? 100.0 * static_cast<double>(caught[k]) / static_cast<double>(tried[k]) : 0.0);
  }
  std::printf("detection: %.1f%% of %ld typos in %zu lines without a span (seed %u)\n",
              allTried ? 100.0 * static_cast<double>(allCaught) / static_cast<double>(allTried) : 0.0,
              allTried, clean.size(), seed);
  return 0;
}
