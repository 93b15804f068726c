// enginechoose: the engine's word choice. Every candidate word is weighed
// by what it buys and what it costs: a word the engine lacks is a false
// alarm wherever it is written (its share of written words, from its cost,
// times the words in 1000 Thai characters), and a word it knows lets the
// typos pass that the engine reads as that word. Typos of dictquality's
// four kinds are put into every clean line of the choosing texts; each typo
// the engine misses is charged to the words its cover reads at the typo.
// A word whose charge, as a share of all typos and times λ, is more than
// the false alarms it saves is left out; then the texts are read again with
// what is left, for the given rounds.
//
//   enginechoose WORDS.tsv OUT.tsv --text FILE WEIGHT... [--lambda L]
//                [--rounds N] [--seed N] [--keep FILE] [--report FILE]
//
//   enginechoose --count WORDS.tsv TEXT OUT
//
// counts the words of the engine's cover of TEXT (word TAB count, UTF-8),
// so that frequencies come from the engine's own cut rather than another
// breaker's, which cannot place the words its list lacks.
//
// WORDS.tsv and OUT.tsv are word tables as mkengine reads them. --keep
// names words (UTF-8, one a line) never left out; --report writes each word
// left out with its charge and its worth.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/word_list.h"
#include "spell/typos.h"
#include "tools/text_lines.h"

namespace {

using Line = std::vector<uint8_t>;

struct Row {
  std::string utf8, tis;
  int cost = 0;
  int flags = 0;
};

// The word list of the rows not left out (all when leftOut is null), and
// for each of its ids the row it came from.
bool BuildList(const std::vector<Row>& rows, const std::vector<bool>* leftOut, speller::WordList& list,
               std::vector<size_t>& rowOf) {
  std::vector<speller::WordEntry> entries;
  rowOf.clear();
  for (size_t r = 0; r < rows.size(); ++r)
    if (!leftOut || !(*leftOut)[r]) {
      entries.push_back({rows[r].tis, rows[r].cost, uint8_t(rows[r].flags)});
      rowOf.push_back(r);
    }
  std::string error;
  if (list.Copy(speller::BuildWordList(entries), &error)) return true;
  std::fprintf(stderr, "enginechoose: %s\n", error.c_str());
  return false;
}

bool ReadTable(const char* path, std::vector<Row>& rows) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    Row r;
    std::string cost, flags;
    std::getline(f, r.utf8, '\t');
    std::getline(f, cost, '\t');
    std::getline(f, flags, '\t');
    r.cost = std::atoi(cost.c_str());
    r.flags = std::atoi(flags.c_str());
    r.tis = speller::TisOfUtf8(r.utf8);
    rows.push_back(std::move(r));
  }
  return true;
}

struct TextIn {
  std::vector<Line> lines;
  double weight = 1;
};

bool Caught(const std::vector<speller::EngineStop>& stops, const speller::Typo& t) {
  for (const auto& s : stops)
    if (int(s.start) <= t.high + 3 && int(s.start + s.length) - 1 >= t.low - 3) return true;
  return false;
}

}  // namespace

// The words of the cover of each line, counted.
int Count(const char* table, const char* textPath, const char* outPath) {
  std::vector<Row> rows;
  std::optional<speller::Text> text = speller::ReadText(textPath);
  if (!ReadTable(table, rows) || !text) {
    std::fprintf(stderr, "enginechoose: cannot read %s or %s\n", table, textPath);
    return 1;
  }
  speller::WordList list;
  std::vector<size_t> rowOf;
  if (!BuildList(rows, nullptr, list, rowOf)) return 1;
  const speller::Engine engine(list);
  std::vector<long> counts(list.words(), 0);
  for (const Line& l : text->lines)
    for (const auto& run : speller::ThaiRuns(l, speller::CodeLikeTokens(l)))
      for (const speller::Piece& p : engine.ReadRun(std::span(l).subspan(run.start, run.end - run.start)))
        if (p.kind == speller::PieceKind::Word) ++counts[size_t(p.id)];
  std::ofstream o(outPath, std::ios::binary | std::ios::trunc);
  for (uint32_t id = 0; id < list.words(); ++id)
    if (counts[id]) o << speller::Utf8(reinterpret_cast<const uint8_t*>(list.Text(id).data()), list.Text(id).size())
                      << '\t' << counts[id] << '\n';
  return o.flush() ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 5 && !std::strcmp(argv[1], "--count")) return Count(argv[2], argv[3], argv[4]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: enginechoose WORDS.tsv OUT.tsv --text FILE WEIGHT... [--lambda L] [--rounds N]\n"
                         "                    [--seed N] [--keep FILE] [--report FILE]\n");
    return 2;
  }
  std::vector<TextIn> texts;
  double lambda = 0.2;
  int rounds = 2;
  unsigned seed = 8;
  std::set<std::string> keep;
  const char* reportPath = nullptr;
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--text") && i + 2 < argc) {
      std::optional<speller::Text> t = speller::ReadText(argv[i + 1]);
      if (!t) {
        std::fprintf(stderr, "enginechoose: cannot read %s\n", argv[i + 1]);
        return 1;
      }
      texts.push_back({std::move(t->lines), std::atof(argv[i + 2])});
      i += 2;
    } else if (!std::strcmp(argv[i], "--lambda") && i + 1 < argc) {
      lambda = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = unsigned(std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--report") && i + 1 < argc) {
      reportPath = argv[++i];
    } else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc) {
      std::ifstream k(argv[++i]);
      for (std::string w; std::getline(k, w);)
        if (!w.empty() && w[0] != '#') keep.insert(w.substr(0, w.find('\t')));
    } else {
      std::fprintf(stderr, "enginechoose: what is %s?\n", argv[i]);
      return 2;
    }
  }
  std::vector<Row> rows;
  if (!ReadTable(argv[1], rows)) {
    std::fprintf(stderr, "enginechoose: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<bool> out(rows.size(), false);
  std::unique_ptr<FILE, int (*)(FILE*)> report(reportPath ? std::fopen(reportPath, "w") : nullptr,
                                               [](FILE* f) { return f ? std::fclose(f) : 0; });
  for (int round = 0; round < rounds; ++round) {
    speller::WordList list;
    std::vector<size_t> rowOf;
    if (!BuildList(rows, &out, list, rowOf)) return 1;
    const speller::Engine engine(list);
    // Charges by word id of this round's list, weighed by text.
    std::vector<double> charge(list.words(), 0.0);
    double typos = 0, missed = 0, thai = 0, words = 0;
    std::mt19937 rng(seed);
    std::vector<speller::EngineStop> stops;
    for (const TextIn& text : texts) {
      for (const Line& l : text.lines) {
        const long t = std::count_if(l.begin(), l.end(), [](uint8_t b) { return b >= 0xA1 && b <= 0xFB; });
        if (t == 0) continue;
        thai += text.weight * double(t);
        engine.FindStops(l, stops);
        if (!stops.empty()) continue;
        for (const auto& run : speller::ThaiRuns(l, speller::CodeLikeTokens(l)))
          words += text.weight * double(engine.ReadRun(std::span(l).subspan(run.start, run.end - run.start)).size());
        for (int k = 0; k < speller::kTypoKinds; ++k) {
          const std::optional<speller::Typo> typo = speller::MakeTypo(rng, l, speller::TypoKind(k));
          if (!typo) continue;
          typos += text.weight;
          engine.FindStops(typo->line, stops);
          if (Caught(stops, *typo)) continue;
          missed += text.weight;
          // The words read at the typo.
          const std::span<const uint8_t> tl(typo->line);
          for (const auto& run : speller::ThaiRuns(tl, speller::CodeLikeTokens(tl))) {
            if (run.end <= size_t(typo->low) || run.start > size_t(typo->high)) continue;
            for (const speller::Piece& p : engine.ReadRun(tl.subspan(run.start, run.end - run.start))) {
              const size_t a = run.start + p.start, b = run.start + p.end;
              if (p.kind == speller::PieceKind::Word && a <= size_t(typo->high) && b > size_t(typo->low))
                charge[size_t(p.id)] += text.weight;
            }
          }
        }
      }
    }
    // Words in 1000 Thai characters of clean text, to turn a share of
    // written words into false alarms.
    const double perThousand = thai > 0 ? 1000.0 * words / thai : 200.0;
    size_t dropped = 0;
    for (uint32_t id = 0; id < list.words(); ++id) {
      if (charge[id] <= 0) continue;
      const Row& row = rows[rowOf[id]];
      if (keep.count(row.utf8)) continue;
      const double gain = lambda * 100.0 * charge[id] / typos;        // points of detection, weighed
      const double worth = std::exp(-row.cost / 100.0) * perThousand;  // false alarms per 1000 without it
      if (gain <= worth) continue;
      out[rowOf[id]] = true;
      ++dropped;
      if (report)
        std::fprintf(report.get(), "%d\t%s\t%.4f\t%.4f\n", round + 1, row.utf8.c_str(), gain, worth);
    }
    std::fprintf(stderr, "round %d: %u words, %.0f of %.0f typos missed (%.1f%%), %.0f words in 1000 Thai "
                 "characters; %zu left out\n",
                 round + 1, list.words(), missed, typos, 100.0 * missed / std::max(1.0, typos), perThousand, dropped);
    if (dropped == 0) break;
  }
  std::ofstream o(argv[2], std::ios::binary | std::ios::trunc);
  o << "# The engine's words: word, cost (hundredths of -ln of its share of written words), flags\n"
       "# (1 counted, 2 from the frequency lists only). Chosen by enginechoose; see data/dict/README.md.\n";
  for (size_t r = 0; r < rows.size(); ++r)
    if (!out[r]) o << rows[r].utf8 << '\t' << rows[r].cost << '\t' << rows[r].flags << '\n';
  if (!o.flush()) {
    std::fprintf(stderr, "enginechoose: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
