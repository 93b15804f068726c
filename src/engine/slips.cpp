#include "engine/slips.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/edits.h"

namespace speller {
namespace {

std::string_view Bytes(std::span<const uint8_t> line, size_t a, size_t b) {
  return {reinterpret_cast<const char*>(line.data() + a), b - a};
}

struct Meaning {
  int32_t id = -1;
  int slip = 0;  // what the slip costs
};

// The word s most likely stands for by one slip, SARA AM written in two
// characters put right first: the one whose cost and slip together are
// least, of the words at most mostCost.
Meaning MostLikely(const WordList& words, std::string_view s, int limit, int mostCost = 65535) {
  int changes = 0;
  const std::string joined = JoinSaraAm(s, &changes);
  Meaning best;
  int bestTotal = 0;
  auto take = [&](int32_t id, int slip) {
    const int total = words.Cost(uint32_t(id)) + slip;
    if (best.id < 0 || total < bestTotal) best = {id, slip}, bestTotal = total;
  };
  if (changes > 0) {
    const int32_t id = words.Find(joined);
    if (id >= 0) take(id, kCheapEdit * changes);
  }
  if (changes <= 1)
    for (const NearWord& n : NearWords(words, joined, 1, limit, mostCost))
      take(int32_t(n.id), n.cost + kCheapEdit * changes);
  return best;
}

}  // namespace

EngineStop ClassifyUnknown(const WordList& words, const EngineSettings& settings, std::span<const uint8_t> line,
                           const std::vector<Piece>& pieces, size_t a, size_t b) {
  // Up to two listed words on either side, which the slip may have run
  // into: where a window may begin and end, and what each word costs.
  const int penalty = settings.cover.wordPenalty;
  std::vector<std::pair<size_t, int>> starts{{a, 0}}, ends{{b, 0}};  // place, cost of the words passed
  size_t first = 0;
  while (first < pieces.size() && pieces[first].end <= a) ++first;
  for (size_t k = first; k-- > 0 && starts.size() < 3;) {
    if (pieces[k].kind != PieceKind::Word || pieces[k].end != starts.back().first) break;
    starts.push_back({pieces[k].start, starts.back().second + words.Cost(uint32_t(pieces[k].id)) + penalty});
  }
  for (size_t k = first; k < pieces.size() && ends.size() < 3; ++k) {
    if (pieces[k].start < b) continue;
    if (pieces[k].kind != PieceKind::Word || pieces[k].start != ends.back().first) break;
    ends.push_back({pieces[k].end, ends.back().second + words.Cost(uint32_t(pieces[k].id)) + penalty});
  }
  const int allBefore = starts.back().second, allAfter = ends.back().second;
  EngineStop best{a, b - a, EngineStopKind::Unknown, {}};
  int bestTotal = 0;
  for (const auto& [from, before] : starts)
    for (const auto& [to, after] : ends) {
      const Meaning m = MostLikely(words, Bytes(line, from, to), kPlainEdit, settings.slipWordCost);
      if (m.id < 0) continue;
      // Weighed over the same stretch: the neighbours a window leaves as
      // they are count as they read (ครอบ คัว is ครอบครัว rather than ครอบ ตัว).
      const int total = words.Cost(uint32_t(m.id)) + m.slip + (allBefore - before) + (allAfter - after);
      if (best.kind == EngineStopKind::Slip && total >= bestTotal) continue;
      best = {from, to - from, EngineStopKind::Slip, std::string(words.Text(uint32_t(m.id)))};
      bestTotal = total;
    }
  return best;
}

std::vector<EngineStop> RealWordSlips(const WordList& words, const EngineSettings& settings,
                                      std::span<const uint8_t> line, const std::vector<Piece>& pieces,
                                      const std::vector<EngineStop>& taken) {
  struct Found {
    EngineStop stop;
    int gain;
  };
  std::vector<Found> found;
  const int penalty = settings.cover.wordPenalty;
  // The least any other reading could cost: the most frequent word, slipped
  // in the cheapest way.
  const int cheapest = words.LeastCost() + penalty + kCheapEdit;
  if (pieces.empty()) return {};
  const size_t runStart = pieces.front().start;
  thread_local LineKeys runKeys;  // its room kept from run to run
  bool keysMade = false;          // made when a stretch first needs them: most runs have none that could slip
  for (size_t i = 0; i < pieces.size(); ++i) {
    int cost = 0;
    for (size_t k = 0; k < 3 && i + k < pieces.size(); ++k) {
      const Piece& p = pieces[i + k];
      if (p.kind != PieceKind::Word) break;
      cost += words.Cost(uint32_t(p.id)) + penalty;
      const int margin = settings.slipMargin[k];
      if (cost - cheapest <= margin) continue;  // no word could be likely enough
      const size_t a = pieces[i].start, b = p.end;
      if (b - a < 3) continue;
      // No word one slip from the window (one byte longer or shorter at
      // most) is frequent enough.
      const int bound = cost - margin - penalty - kLikeliestEdit;
      const size_t n = b - a;
      if (std::min({words.LeastCostOfLength(n - 1), words.LeastCostOfLength(n), words.LeastCostOfLength(n + 1)}) >
          bound)
        continue;
      if (!keysMade) runKeys.Reset(Bytes(line, runStart, pieces.back().end)), keysMade = true;
      if (!words.MayBeNear(runKeys, a - runStart, b - runStart, bound)) continue;
      const Meaning m = MostLikely(words, Bytes(line, a, b), kPlainEdit, bound);
      if (m.id < 0) continue;
      const int gain = cost - (words.Cost(uint32_t(m.id)) + penalty + m.slip);
      if (gain <= margin) continue;
      found.push_back({{a, b - a, EngineStopKind::Slip, std::string(words.Text(uint32_t(m.id)))}, gain - margin});
    }
  }
  runKeys.KeepRoomFor(size_t{1} << 16);
  // The surest first, none overlapping another.
  std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.gain > y.gain; });
  std::vector<EngineStop> out;
  auto overlap = [](const EngineStop& x, const EngineStop& y) {
    return x.start < y.start + y.length && y.start < x.start + x.length;
  };
  for (Found& f : found) {
    if (std::any_of(taken.begin(), taken.end(), [&](const EngineStop& t) { return overlap(t, f.stop); })) continue;
    const bool overlaps = std::any_of(out.begin(), out.end(), [&](const EngineStop& s) {
      return f.stop.start < s.start + s.length && s.start < f.stop.start + f.stop.length;
    });
    if (!overlaps) out.push_back(std::move(f.stop));
  }
  return out;
}

}  // namespace speller
