// Replacements for a stop: words of the list within one or two slips of
// the stop's bytes, alone or with a word or two on either side, and the
// stretch around the stop one slip away from two or more listed words (a
// slip across the edge of two words: เล่น้นำ for เล่นน้ำ). Each is weighed
// by what its slips cost and by how well the whole run then reads (the cost
// of the run's cover with the replacement in place, so that a word that
// fits its neighbours beats a rarer one that leaves them in odd pieces).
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
  // edges of up to two pieces before and after it.
  const size_t a = stop.start, b = stop.start + stop.length;
  std::vector<size_t> starts{a}, ends{b};
  for (size_t k = 0; k < pieces.size(); ++k) {
    const Piece& p = pieces[k];
    if (p.start < a && a < p.end) starts.push_back(p.start);  // a stop that cuts a piece
    if (p.start < b && b < p.end) ends.push_back(p.end);
  }
  for (int n = 0; n < 2; ++n) {
    const size_t edge = starts.back();
    const auto p = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& q) {
      return q.end == edge && q.start < edge && q.kind != PieceKind::Sign;
    });
    if (p == pieces.end()) break;
    starts.push_back(p->start);
  }
  for (int n = 0; n < 2; ++n) {
    const size_t edge = ends.back();
    const auto p = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& q) {
      return q.start == edge && q.end > edge && q.kind != PieceKind::Sign;
    });
    if (p == pieces.end()) break;
    ends.push_back(p->end);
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
  // One slip across the edge of two words: the stop with a piece on either
  // side, changed near the stop, read as listed words with nothing left.
  {
    const size_t from = starts.size() > 1 ? starts[1] : a, to = ends.size() > 1 ? ends[1] : b;
    const std::string s(reinterpret_cast<const char*>(line.data() + from), to - from);
    const size_t lo = a - from > 0 ? a - from - 1 : 0, hi = std::min(s.size(), b - from + 1);
    if (s.size() <= 40)
      ForEachSlip(s, lo, hi, [&](const std::string& t, int cost) {
        if (!WellFormed(t)) return;
        const std::vector<Piece> read = ReadRun(std::span(reinterpret_cast<const uint8_t*>(t.data()), t.size()));
        int words = 0;
        for (const Piece& p : read) {
          if (p.kind == PieceKind::Unknown) return;
          words += p.kind != PieceKind::Sign;
        }
        if (words >= 2) candidates.push_back({from, to, t, cost, cost + kPlainEdit});
      });
  }
  // A likely slip's word, weighed with the rest: another mend comes first
  // only when the run reads better with it.
  if (stop.kind == EngineStopKind::Slip && !stop.likely.empty()) {
    const std::string_view s(reinterpret_cast<const char*>(line.data() + a), b - a);
    int changes = 0;
    const int slip = SlipCost(stop.likely, JoinSaraAm(s, &changes), 1, 2 * kPlainEdit);
    if (slip >= 0) candidates.push_back({a, b, stop.likely, slip + kCheapEdit * changes, -1});
  }

  // The cheapest first; the best few then read with their run.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& x, const Candidate& y) { return x.order < y.order; });
  constexpr size_t kWeighed = 60;
  struct Weighed {
    EngineSuggestion suggestion;
    std::string fixed;        // the run with the suggestion in place
    std::vector<Piece> read;  // how the fixed run reads
  };
  std::map<std::string, Weighed> byRun;  // one suggestion for each way the run reads
  const std::string_view runBytes(reinterpret_cast<const char*>(line.data() + run.start), run.end - run.start);
  size_t weighed = 0;
  for (const Candidate& c : candidates) {
    if (weighed >= kWeighed) break;
    if (!WellFormed(c.text)) continue;
    std::string fixed(runBytes.substr(0, c.from - run.start));
    fixed += c.text;
    fixed += runBytes.substr(c.to - run.start);
    if (fixed == runBytes) continue;
    const auto known = byRun.find(fixed);
    if (known != byRun.end()) continue;
    ++weighed;
    std::vector<Piece> read = ReadRun(std::span(reinterpret_cast<const uint8_t*>(fixed.data()), fixed.size()));
    int unknown = 0, cost = 0;
    for (const Piece& p : read) {
      if (p.kind == PieceKind::Unknown) unknown += int(p.end - p.start);
      else if (p.kind == PieceKind::Word) cost += words_.Cost(uint32_t(p.id)) + settings_.cover.wordPenalty;
      else if (p.kind == PieceKind::Personal) cost += settings_.cover.personalCost + settings_.cover.wordPenalty;
    }
    // A replacement that still leaves unknown pieces mends less.
    const int score = c.slip + cost + unknown * (settings_.cover.unknownByte + 100000);
    byRun[fixed] = {{c.from, c.to, c.text, score}, fixed, std::move(read)};
  }
  std::vector<const Weighed*> ranked;
  for (const auto& [text, w] : byRun) ranked.push_back(&w);
  std::stable_sort(ranked.begin(), ranked.end(), [](const Weighed* x, const Weighed* y) {
    return x->suggestion.score != y->suggestion.score ? x->suggestion.score < y->suggestion.score
                                                      : x->suggestion.text < y->suggestion.text;
  });

  // Over the stop and its own change a suggestion reads as one word of a
  // list, or as words with no unknown piece among them (ขด บ คุ้น for
  // ขอบคุณ) and no fragment of one or two letters rarer than the settings
  // allow (เร บน for เรยน): strings nobody writes are never offered. Words
  // of which one is uncommon are offered only near the best.
  enum class Reading { None, Words, Uncommon };
  auto writesWords = [&](const Weighed& w) {
    const std::string& f = w.fixed;
    const size_t n = runBytes.size();
    size_t a = 0, b = 0;
    while (a < f.size() && a < n && f[a] == runBytes[a]) ++a;
    while (b < f.size() - a && b < n - a && f[f.size() - 1 - b] == runBytes[n - 1 - b]) ++b;
    // In the fixed run's positions: the stop and the change.
    const size_t stopFrom = stop.start - run.start, stopTo = stop.start + stop.length - run.start;
    const ByteRange around{std::min(a, stopFrom), f.size() - (n - std::max(n - b, stopTo))};
    // A letter taken out inside a word writes that word; between two
    // words, neither.
    auto touches = [](const Piece& p, ByteRange r) {
      return r.start < r.end ? p.start < r.end && r.start < p.end : p.start < r.start && r.start < p.end;
    };
    size_t from = f.size(), to = 0;
    int words = 0;
    bool rare = false, uncommon = false;
    for (const Piece& p : w.read) {
      if (p.kind == PieceKind::Sign) continue;
      if (!touches(p, around)) continue;
      if (p.kind == PieceKind::Unknown) return Reading::None;
      from = std::min<size_t>(from, p.start), to = std::max<size_t>(to, p.end);
      ++words;
      if (p.kind != PieceKind::Word) continue;
      const int cost = words_.Cost(uint32_t(p.id));
      const bool fragment = p.end - p.start <= 2;
      rare = rare || (fragment && cost > settings_.fragmentCost);
      uncommon = uncommon || cost > (fragment ? settings_.uncommonShortCost : settings_.uncommonCost);
    }
    if (words <= 1 || (!rare && !uncommon)) return Reading::Words;
    // One word of a list that the cover reads in parts (ริม ทะเล).
    const std::string_view text = std::string_view(f).substr(from, to - from);
    if (words_.Find(text) >= 0 || (personal_ && personal_->Find(text) >= 0)) return Reading::Words;
    return rare ? Reading::None : Reading::Uncommon;
  };
  // Nor what the engine itself would stop at with the suggestion in place:
  // a likely slip of a more frequent word (โอกาญ for โอกาศ, one slip from
  // โอกาส), or a change beside the stop that leaves it as it was. A stop
  // reaches at most a few pieces from where it starts, so a few pieces on
  // either side of the change are read, not the whole run.
  constexpr size_t kAround = 4;
  std::vector<EngineStop> again;
  std::string window;
  auto stopsInChange = [&](const Weighed& w) {
    const size_t from = w.suggestion.from - run.start, to = from + w.suggestion.text.size();
    size_t first = w.read.size(), last = 0;
    for (size_t k = 0; k < w.read.size(); ++k)
      if (w.read[k].start < std::max(to, from + 1) && from < w.read[k].end) first = std::min(first, k), last = k;
    if (first == w.read.size()) return false;
    const size_t ws = w.read[first - std::min(first, kAround)].start;
    const size_t we = w.read[std::min(w.read.size() - 1, last + kAround)].end;
    window.assign(w.fixed, ws, we - ws);
    if (we == w.fixed.size() && run.end < line.size() && line[run.end] == '.') window += '.';  // an abbreviation's
    FindStops(std::span(reinterpret_cast<const uint8_t*>(window.data()), window.size()), again);
    return std::any_of(again.begin(), again.end(), [&](const EngineStop& t) {
      return ws + t.start < to && from < ws + t.start + t.length;
    });
  };
  std::vector<const Weighed*> kept;
  for (const Weighed* w : ranked) {
    if (kept.size() >= size_t(most)) break;
    const Reading r = writesWords(*w);
    if (r == Reading::None) continue;
    if (r == Reading::Uncommon && !kept.empty() &&
        w->suggestion.score > kept[0]->suggestion.score + settings_.uncommonMargin)
      continue;
    if (!stopsInChange(*w)) kept.push_back(w);
  }
  for (const Weighed* w : kept) out.push_back(w->suggestion);
  return out;
}

}  // namespace speller
