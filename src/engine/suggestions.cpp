// Replacements for a stop: words of the list within one or two slips of
// the stop's bytes, alone or with the word on either side, each weighed by
// what its slips cost and by how well the whole run then reads (the cost of
// the run's cover with the word in place, so that a word that fits its
// neighbours beats a rarer one that leaves them in odd pieces).
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/edits.h"
#include "engine/engine.h"
#include "engine/thai_text.h"

namespace speller {
namespace {

// Whether every vowel or mark of t leans on a letter that can carry it, so
// that nothing unwritable is offered.
bool WellFormed(std::string_view t) {
  for (size_t i = 0; i < t.size(); ++i) {
    const uint8_t b = uint8_t(t[i]);
    if (!IsThaiMark(b) && !IsFollowingVowel(b)) continue;
    if (i == 0) return false;
    const uint8_t p = uint8_t(t[i - 1]);
    if (!IsThaiConsonant(p) && !IsThaiMark(p) && !(IsFollowingVowel(b) && IsFollowingVowel(p))) return false;
  }
  return true;
}

struct Candidate {
  size_t from, to;
  std::string text;
  int slip;   // what the slips cost
  int order;  // with the word's own cost: which to weigh first
};

}  // namespace

std::vector<EngineSuggestion> Engine::Suggest(std::span<const uint8_t> line, const EngineStop& stop, int most) const {
  std::vector<EngineSuggestion> out;
  if (most <= 0 || stop.length == 0 || stop.start + stop.length > line.size()) return out;
  // The Thai run that holds the stop, and how it reads now.
  const std::vector<ByteRange> skipped = CodeLikeTokens(line);
  ByteRange run{stop.start, stop.start + stop.length};
  for (const ByteRange& r : ThaiRuns(line, skipped))
    if (r.start <= stop.start && stop.start < r.end) run = {r.start, std::max(r.end, run.end)};
  std::vector<Piece> pieces = ReadRun(line.subspan(run.start, run.end - run.start));
  for (Piece& p : pieces) p.start += uint32_t(run.start), p.end += uint32_t(run.start);

  // Where a replacement may begin and end: the stop's own edges, and the
  // edges of the word before and after it.
  const size_t a = stop.start, b = stop.start + stop.length;
  std::vector<size_t> starts{a}, ends{b};
  for (const Piece& p : pieces) {
    if (p.end == a && p.kind != PieceKind::Sign) starts.push_back(p.start);
    if (p.start == b && p.kind != PieceKind::Sign) ends.push_back(p.end);
    if (p.start < a && a < p.end) starts.push_back(p.start);  // a stop that cuts a piece
    if (p.start < b && b < p.end) ends.push_back(p.end);
  }
  std::vector<Candidate> candidates;
  auto gather = [&](const WordList& list, bool own) {
    for (size_t from : starts)
      for (size_t to : ends) {
        if (to <= from || to - from > 60) continue;
        const std::string_view s(reinterpret_cast<const char*>(line.data() + from), to - from);
        int changes = 0;
        const std::string joined = JoinSaraAm(s, &changes);
        const int joinCost = kCheapEdit * changes;
        if (changes > 0) {
          const int32_t id = list.Find(joined);
          if (id >= 0) candidates.push_back({from, to, joined, joinCost, joinCost + (own ? list.Cost(uint32_t(id)) : 0)});
        }
        // Two slips only within the stop itself: around it one is enough.
        const int edits = from == a && to == b ? 2 : 1;
        for (const NearWord& n : NearWords(list, joined, edits, 2 * kPlainEdit))
          candidates.push_back({from, to, std::string(list.Text(n.id)), joinCost + n.cost,
                                joinCost + n.cost + (own ? list.Cost(n.id) : 0)});
      }
  };
  gather(words_, true);
  if (personal_) gather(*personal_, false);
  // A likely slip comes with the word it was found to be a slip of, first.
  const bool slip = stop.kind == EngineStopKind::Slip && !stop.likely.empty();
  if (slip) candidates.push_back({a, b, stop.likely, 0, -1});

  // The cheapest first; the best few then read with their run.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& x, const Candidate& y) { return x.order < y.order; });
  constexpr size_t kWeighed = 40;
  std::map<std::string, EngineSuggestion> byRun;  // one suggestion for each way the run reads
  const std::string_view runBytes(reinterpret_cast<const char*>(line.data() + run.start), run.end - run.start);
  size_t weighed = 0;
  for (const Candidate& c : candidates) {
    if (weighed >= kWeighed) break;
    if (!WellFormed(c.text)) continue;
    std::string fixed(runBytes.substr(0, c.from - run.start));
    fixed += c.text;
    fixed += runBytes.substr(c.to - run.start);
    if (fixed == runBytes || byRun.count(fixed)) continue;
    ++weighed;
    const std::vector<Piece> read = ReadRun(std::span(reinterpret_cast<const uint8_t*>(fixed.data()), fixed.size()));
    int unknown = 0, cost = 0;
    for (const Piece& p : read) {
      if (p.kind == PieceKind::Unknown) unknown += int(p.end - p.start);
      else if (p.kind == PieceKind::Word) cost += words_.Cost(uint32_t(p.id)) + settings_.cover.wordPenalty;
      else if (p.kind == PieceKind::Personal) cost += settings_.cover.personalCost + settings_.cover.wordPenalty;
    }
    // A replacement that still leaves unknown pieces mends less.
    const int score = c.order < 0 ? -1 : c.slip + cost + unknown * (settings_.cover.unknownByte + 100000);
    byRun[fixed] = {c.from, c.to, c.text, score};
  }
  for (auto& [text, s] : byRun) out.push_back(std::move(s));
  std::stable_sort(out.begin(), out.end(), [](const EngineSuggestion& x, const EngineSuggestion& y) {
    return x.score != y.score ? x.score < y.score : x.text < y.text;
  });
  if (out.size() > size_t(most)) out.resize(size_t(most));
  return out;
}

}  // namespace speller
