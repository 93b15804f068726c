// dictquality: how well a dictionary tells correct Thai text from text with
// typing errors, beside libthai's word breaker with its full word list.
//
//   dictquality DICTFILE TEXTFILE... [--seed N] [--spans FILE] [--missed FILE]
//               [--no-libthai] [--engine WORDLIST [--margins M1,M2,M3]
//               [--slip-word-cost C] [--join N] [--part-cost C] [--no-emphasis]
//               [--fragment-cost C]
//               [--suggest-every N] [--wrong FILE]]
//
// Each TEXTFILE holds lines of correct text, in TIS-620 or in UTF-8 (a file
// that is valid UTF-8 with characters beyond ASCII is read as UTF-8 and its
// Thai turned into TIS-620; other characters become spaces). For every text
// both checkers are measured on the same lines, and a last table puts the
// figures side by side.
//
// The dictionary: each line is walked the way the spell-check pass walks it:
// MatchText on at most 250 bytes in the dictionary code, from the line start
// and then from the end of each span it reports. English spans and the
// one-letter spans the pass accepts by rule do not count. False alarms are
// the remaining spans per 1000 Thai characters.
//
// libthai: its breaker cuts each Thai run; a stretch is flagged where the
// cutting leaves a chunk that is not a word of its list (neighbouring chunks
// of that kind make one stretch), under the same rules.
//
// Detection: every line without a span gets, one at a time, one typo of each
// kind at a random place (a fixed seed, so runs repeat): a consonant replaced
// by another, a Thai letter deleted, two different neighbours swapped, a mark
// inserted. A typo is caught when the checker gives a Thai span on the
// changed line that comes within 3 bytes of it.
//
// The engine (--engine, its word list file): the stops it finds on each
// line, of both kinds, count as the dictionary's spans do; beside its
// figures stand those of the suggestions it gives for the typos it catches
// (on every Nth caught typo, --suggest-every): how often the line comes
// back whole from its first suggestion and from one of its first five, and
// how long a suggestion list takes; --wrong FILE writes each typo whose
// line does not come back first, with the first five. The settings after
// --engine are the engine's own (engine.h).
//
// --spans writes every counted false alarm, one a line: checker, text, line
// number and the stretch in UTF-8, separated by tabs. --missed writes every
// typo not caught: checker, text, kind and the changed line in UTF-8 with
// the bytes the typo touched in brackets. --no-libthai measures the
// dictionary alone.
#include <datrie/trie.h>
#include <thai/thbrk.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/thai_text.h"
#include "engine/word_list.h"
#include "spell/dict_code.h"
#include "spell/dict_tree.h"
#include "spell/dictionary.h"
#include "spell/matcher.h"
#include "spell/measured_spans.h"
#include "spell/stop_finder.h"
#include "spell/typos.h"
#include "tools/text_lines.h"

namespace {

using speller::Dictionary;
using speller::Typo;
using Line = std::vector<uint8_t>;
using speller::ReadText;
using speller::Text;
using speller::Utf8;

using Span = speller::MeasuredSpan;

bool IsThai(uint8_t b) { return b >= 0xA1 && b <= 0xFB; }

// The spans the pass would neither hand to the English checker nor accept by
// its rules: a one-letter span before a full stop, a lone ณ between spaces.
bool CountsAsThai(const Line& line, Span s) {
  return speller::StopsOnFixedRules(line, static_cast<size_t>(s.start), s.length);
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
  // A short tree stays zero; only a read error fails.
  (void)!std::fread(d.trie.data(), 1, d.trie.size(), f.get());
  if (std::ferror(f.get())) return std::nullopt;
  BuildChildTable(d);
  return d;
}

std::vector<Span> DictSpans(const Dictionary& dict, const Line& text) {
  return speller::MeasuredSpans([&](const uint8_t* t) { return speller::MatchText(dict, t); }, text);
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
  // The engine's fixed rules too, so that both are measured alike.
  std::erase_if(out, [&](Span s) {
    speller::ByteRange run{static_cast<size_t>(s.start), static_cast<size_t>(s.start + s.length)};
    while (run.start > 0 && speller::IsThaiWordByte(line[run.start - 1])) --run.start;
    while (run.end < line.size() && speller::IsThaiWordByte(line[run.end])) ++run.end;
    return !CountsAsThai(line, s) ||
           speller::FixedRuleAccepts(line, run, static_cast<size_t>(s.start), static_cast<size_t>(s.start + s.length));
  });
  return out;
}

// --- typos ------------------------------------------------------------------


bool Caught(const std::vector<Span>& spans, const Typo& t) {
  for (Span s : spans)
    if (s.start <= t.high + 3 && s.start + s.length - 1 >= t.low - 3) return true;
  return false;
}

struct Figures {
  long thaiChars = 0, alarms = 0;
  // Suggestions: lists asked for, the line back whole from the first and
  // from one of the first five, and the time of each list.
  long suggested = 0, first = 0, firstFive = 0;
  std::vector<double> micros;
  long caught[speller::kTypoKinds] = {}, tried[speller::kTypoKinds] = {};
  size_t cleanLines = 0;
  double AlarmRate() const {
    return thaiChars ? 1000.0 * static_cast<double>(alarms) / static_cast<double>(thaiChars) : 0.0;
  }
  long Caught() const { return std::accumulate(std::begin(caught), std::end(caught), 0L); }
  long Tried() const { return std::accumulate(std::begin(tried), std::end(tried), 0L); }
  double Detection() const {
    return Tried() ? 100.0 * static_cast<double>(Caught()) / static_cast<double>(Tried()) : 0.0;
  }
};

using SpansOf = std::function<std::vector<Span>(const Line&)>;
// The lines a checker's suggestions make of a line with a typo, best first.
using SuggestOf = std::function<std::vector<Line>(const Line&, const Typo&)>;

// One checker on one text. Spans that count are written to spansOut, tagged.
// With suggestOf, every `every`th caught typo is given to it.
Figures Measure(const SpansOf& spansOf, const std::vector<Line>& lines, unsigned seed, FILE* spansOut,
                FILE* missedOut, const std::string& tag, const SuggestOf* suggestOf = nullptr, int every = 1,
                FILE* wrongOut = nullptr) {
  Figures fig;
  std::vector<const Line*> clean;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    long thai = std::count_if(l.begin(), l.end(), IsThai);
    fig.thaiChars += thai;
    std::vector<Span> spans = spansOf(l);
    fig.alarms += static_cast<long>(spans.size());
    if (spans.empty() && thai > 0) clean.push_back(&l);
    if (spansOut)
      for (Span s : spans)
        std::fprintf(spansOut, "%s\t%zu\t%s\n", tag.c_str(), n + 1,
                     Utf8(l.data() + s.start, static_cast<size_t>(s.length)).c_str());
  }
  fig.cleanLines = clean.size();
  std::mt19937 rng(seed);
  for (const Line* l : clean)
    for (int k = 0; k < speller::kTypoKinds; ++k) {
      std::optional<speller::Typo> t = speller::MakeTypo(rng, *l, static_cast<speller::TypoKind>(k));
      if (!t) continue;
      ++fig.tried[k];
      if (Caught(spansOf(t->line), *t)) {
        ++fig.caught[k];
        if (suggestOf && fig.Caught() % every == 0) {
          const auto start = std::chrono::steady_clock::now();
          const std::vector<Line> fixes = (*suggestOf)(t->line, *t);
          fig.micros.push_back(
              std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
          ++fig.suggested;
          const auto hit = std::find(fixes.begin(), fixes.end(), *l);
          if (hit == fixes.begin() && hit != fixes.end()) ++fig.first;
          if (hit != fixes.end() && hit - fixes.begin() < 5) ++fig.firstFive;
          if (wrongOut && (hit != fixes.begin() || fixes.empty())) {
            // The line meant, then the line with the typo and the first five.
            std::fprintf(wrongOut, "%s\t%s\t%s", tag.c_str(), Utf8(l->data(), l->size()).c_str(),
                         Utf8(t->line.data(), t->line.size()).c_str());
            for (size_t k = 0; k < fixes.size() && k < 5; ++k)
              std::fprintf(wrongOut, "\t%s", Utf8(fixes[k].data(), fixes[k].size()).c_str());
            std::fprintf(wrongOut, "\n");
          }
        }
      } else if (missedOut) {
        // The changed line, the touched bytes in brackets.
        auto low = static_cast<size_t>(t->low), high = std::min(static_cast<size_t>(t->high) + 1, t->line.size());
        std::fprintf(missedOut, "%s\t%s\t%s[%s]%s\n", tag.c_str(), speller::TypoKindName(static_cast<speller::TypoKind>(k)), Utf8(t->line.data(), low).c_str(),
                     Utf8(t->line.data() + low, high - low).c_str(),
                     Utf8(t->line.data() + high, t->line.size() - high).c_str());
      }
    }
  return fig;
}

void Print(const char* checker, const Figures& fig, unsigned seed) {
  std::printf("%s: Thai spans %ld, false alarms %.2f per 1000 Thai characters\n", checker, fig.alarms,
              fig.AlarmRate());
  for (int k = 0; k < speller::kTypoKinds; ++k)
    std::printf("  %-20s %6ld of %6ld caught (%.1f%%)\n", speller::TypoKindName(static_cast<speller::TypoKind>(k)), fig.caught[k], fig.tried[k],
                fig.tried[k] ? 100.0 * static_cast<double>(fig.caught[k]) / static_cast<double>(fig.tried[k])
                             : 0.0);
  std::printf("%s: detection %.1f%% of %ld typos in %zu lines without a span (seed %u)\n", checker,
              fig.Detection(), fig.Tried(), fig.cleanLines, seed);
  if (fig.suggested > 0) {
    std::vector<double> t = fig.micros;
    std::sort(t.begin(), t.end());
    std::printf("%s: suggestions for %ld caught typos: the line back first %.1f%%, in the first five %.1f%%; "
                "%.0f us a list on the median, %.0f at the worst\n",
                checker, fig.suggested, 100.0 * double(fig.first) / double(fig.suggested),
                100.0 * double(fig.firstFive) / double(fig.suggested), t[t.size() / 2], t.back());
  }
}

// The last `parts` components of a path.
std::string ShortName(const std::string& path, int parts = 1) {
  size_t cut = std::string::npos;  // the slash before what is kept
  for (int i = 0; i < parts; ++i) {
    if (cut == 0) break;
    size_t slash = path.rfind('/', cut == std::string::npos ? cut : cut - 1);
    if (slash == std::string::npos) return path;
    cut = slash;
  }
  return path.substr(cut + 1);
}

int Usage() {
  std::fprintf(stderr,
               "usage: dictquality DICTFILE TEXTFILE... [--seed N] [--spans FILE] [--missed FILE]\n"
               "                   [--no-libthai] [--engine WORDLIST [--margins M1,M2,M3] [--slip-word-cost C]\n"
               "                   [--join N] [--no-emphasis] [--fragment-cost C] [--uncommon C,S,M]\n                   [--suggest-every N]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned seed = 20240;
  const char* spansPath = nullptr;
  const char* missedPath = nullptr;
  bool withLibthai = true;
  const char* enginePath = nullptr;
  const char* wrongPath = nullptr;
  speller::EngineSettings settings;
  int suggestEvery = 1;
  std::vector<const char*> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--engine") == 0 && i + 1 < argc)
      enginePath = argv[++i];
    else if (std::strcmp(argv[i], "--margins") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%d,%d,%d", &settings.slipMargin[0], &settings.slipMargin[1],
                      &settings.slipMargin[2]) != 3)
        return Usage();
    } else if (std::strcmp(argv[i], "--slip-word-cost") == 0 && i + 1 < argc)
      settings.slipWordCost = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--part-cost") == 0 && i + 1 < argc)
      settings.partCost = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--fragment-cost") == 0 && i + 1 < argc)
      settings.fragmentCost = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--uncommon") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%d,%d,%d", &settings.uncommonCost, &settings.uncommonShortCost,
                      &settings.uncommonMargin) != 3)
        return Usage();
    } else if (std::strcmp(argv[i], "--join") == 0 && i + 1 < argc)
      settings.joinGap = static_cast<size_t>(std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--no-emphasis") == 0)
      settings.cover.emphasis = -1;
    else if (std::strcmp(argv[i], "--wrong") == 0 && i + 1 < argc)
      wrongPath = argv[++i];
    else if (std::strcmp(argv[i], "--suggest-every") == 0 && i + 1 < argc)
      suggestEvery = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (std::strcmp(argv[i], "--spans") == 0 && i + 1 < argc)
      spansPath = argv[++i];
    else if (std::strcmp(argv[i], "--missed") == 0 && i + 1 < argc)
      missedPath = argv[++i];
    else if (std::strcmp(argv[i], "--no-libthai") == 0)
      withLibthai = false;
    else if (argv[i][0] == '-' && argv[i][1] != 0)
      return Usage();
    else
      paths.push_back(argv[i]);
  }
  if (paths.size() < 2) return Usage();

  std::optional<Dictionary> dict = ReadDictionary(paths[0]);
  if (!dict) {
    std::fprintf(stderr, "dictquality: cannot read %s\n", paths[0]);
    return 1;
  }
  speller::WordList engineWords;
  if (enginePath) {
    std::string error;
    if (!engineWords.Map(enginePath, &error)) {
      std::fprintf(stderr, "dictquality: %s\n", error.c_str());
      return 1;
    }
  }
  const speller::Engine engine(engineWords, settings);
  Libthai lt;
  if (withLibthai && !lt.Open("/usr/share/libthai/thbrk.tri")) {
    std::fprintf(stderr, "dictquality: cannot open libthai's word list\n");
    return 1;
  }
  std::vector<std::pair<std::string, Text>> texts;
  for (size_t i = 1; i < paths.size(); ++i) {
    std::optional<Text> text = ReadText(paths[i]);
    if (!text) {
      std::fprintf(stderr, "dictquality: cannot read %s\n", paths[i]);
      return 1;
    }
    if (text->lines.empty()) {
      std::fprintf(stderr, "dictquality: no text in %s\n", paths[i]);
      return 1;
    }
    texts.emplace_back(ShortName(paths[i]), std::move(*text));
  }
  // Texts of the same file name are told apart by their folders.
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = 0; j < texts.size(); ++j)
      if (i != j && ShortName(paths[i + 1]) == ShortName(paths[j + 1])) texts[i].first = ShortName(paths[i + 1], 2);
  std::unique_ptr<FILE, int (*)(FILE*)> spansOut(spansPath ? std::fopen(spansPath, "wb") : nullptr,
                                                 [](FILE* f) { return f ? std::fclose(f) : 0; });
  if (spansPath && !spansOut) {
    std::fprintf(stderr, "dictquality: cannot write %s\n", spansPath);
    return 1;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> missedOut(missedPath ? std::fopen(missedPath, "wb") : nullptr,
                                                  [](FILE* f) { return f ? std::fclose(f) : 0; });
  if (missedPath && !missedOut) {
    std::fprintf(stderr, "dictquality: cannot write %s\n", missedPath);
    return 1;
  }

  std::unique_ptr<FILE, int (*)(FILE*)> wrongOut(wrongPath ? std::fopen(wrongPath, "wb") : nullptr,
                                                 [](FILE* f) { return f ? std::fclose(f) : 0; });
  const std::string dictName = ShortName(paths[0]);
  SpansOf byDict = [&](const Line& l) { return DictSpans(*dict, l); };
  SpansOf byLibthai = [&](const Line& l) { return LibthaiSpans(lt, l); };
  SpansOf byEngine = [&](const Line& l) {
    std::vector<speller::EngineStop> stops;
    engine.FindStops(l, stops);
    std::vector<Span> out;
    for (const auto& st : stops) out.push_back({static_cast<int>(st.start), static_cast<int>(st.length)});
    return out;
  };
  // The stop nearest the typo, and the lines its suggestions make.
  SuggestOf engineFixes = [&](const Line& l, const Typo& t) {
    std::vector<speller::EngineStop> stops;
    engine.FindStops(l, stops);
    std::vector<Line> out;
    const speller::EngineStop* nearest = nullptr;
    int distance = 0;
    for (const auto& st : stops) {
      const int a = static_cast<int>(st.start), b = static_cast<int>(st.start + st.length) - 1;
      const int d = b < t.low ? t.low - b : a > t.high ? a - t.high : 0;
      if (!nearest || d < distance) nearest = &st, distance = d;
    }
    if (!nearest) return out;
    for (const auto& s : engine.Suggest(l, *nearest, 10)) {
      Line fixed(l.begin(), l.begin() + static_cast<long>(s.from));
      fixed.insert(fixed.end(), s.text.begin(), s.text.end());
      fixed.insert(fixed.end(), l.begin() + static_cast<long>(s.to), l.end());
      out.push_back(std::move(fixed));
    }
    return out;
  };
  const std::string engineName = enginePath ? ShortName(enginePath) : "";
  std::vector<Figures> engineResults;
  std::vector<std::pair<Figures, Figures>> results;
  for (const auto& [name, text] : texts) {
    long thai = 0;
    for (const Line& l : text.lines) thai += std::count_if(l.begin(), l.end(), IsThai);
    std::printf("== %s: %zu lines, %ld Thai characters, read as %s\n", name.c_str(), text.lines.size(), thai,
                text.utf8 ? "UTF-8" : "TIS-620");
    if (enginePath) {
      Figures e = Measure(byEngine, text.lines, seed, spansOut.get(), missedOut.get(), engineName + "\t" + name,
                          &engineFixes, suggestEvery, wrongOut.get());
      Print(engineName.c_str(), e, seed);
      engineResults.push_back(e);
    }
    Figures d = Measure(byDict, text.lines, seed, spansOut.get(), missedOut.get(), dictName + "\t" + name);
    Print(dictName.c_str(), d, seed);
    Figures l;
    if (withLibthai) {
      l = Measure(byLibthai, text.lines, seed, spansOut.get(), missedOut.get(), "libthai\t" + name);
      Print("libthai", l, seed);
    }
    results.emplace_back(d, l);
  }

  // Side by side: false alarms per 1000 Thai characters / typos caught.
  std::printf("\n%-24s ", "text");
  if (enginePath) std::printf("%-18s ", engineName.c_str());
  std::printf("%-18s %s\n", dictName.c_str(), withLibthai ? "libthai" : "");
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto& [d, l] = results[i];
    std::printf("%-24s ", texts[i].first.c_str());
    if (enginePath) std::printf("%5.2f / %5.1f%%    ", engineResults[i].AlarmRate(), engineResults[i].Detection());
    std::printf("%5.2f / %5.1f%%    ", d.AlarmRate(), d.Detection());
    if (withLibthai) {
      // The first checker measured against libthai.
      const Figures& m = enginePath ? engineResults[i] : d;
      bool fewer = m.AlarmRate() < l.AlarmRate(), more = m.Detection() > l.Detection();
      std::printf("%5.2f / %5.1f%%  %s", l.AlarmRate(), l.Detection(),
                  fewer && more ? "better on both"
                  : fewer       ? "fewer false alarms, fewer typos caught"
                  : more        ? "more typos caught, more false alarms"
                                : "worse on both");
      if (enginePath)
        std::printf("; %.2f of libthai's false alarms", l.AlarmRate() > 0 ? m.AlarmRate() / l.AlarmRate() : 0.0);
    }
    std::printf("\n");
  }
  return 0;
}
