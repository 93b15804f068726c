#include "engine/cover.h"

#include <algorithm>
#include <limits>

#include "engine/thai_text.h"

namespace speller {
namespace {

struct Score {
  int64_t unknown = std::numeric_limits<int64_t>::max();
  int64_t cost = 0;
  bool operator<(const Score& o) const { return unknown != o.unknown ? unknown < o.unknown : cost < o.cost; }
};

struct Step {
  uint32_t from = 0;
  PieceKind kind = PieceKind::Unknown;
  int32_t id = -1;
};

}  // namespace

std::vector<Piece> CoverRun(std::span<const uint8_t> run, const WordList& words, const WordList* personal,
                            const CoverCosts& costs) {
  std::vector<Piece> pieces;
  CoverRun(run, words, personal, costs, pieces);
  return pieces;
}

void CoverRun(std::span<const uint8_t> run, const WordList& words, const WordList* personal, const CoverCosts& costs,
              std::vector<Piece>& pieces) {
  const size_t n = run.size();
  pieces.clear();
  if (n == 0) return;
  // One block for what the walk keeps of each place, kept by each thread
  // from run to run: this is done for every run of every line.
  struct Place {
    Score best;
    Step how;
    uint32_t repeat = 0;
    uint8_t begins = 0;
  };
  thread_local std::vector<Place> place;
  place.assign(n + 1, Place{});
  auto best = [&](size_t i) -> Score& { return place[i].best; };
  auto how = [&](size_t i) -> Step& { return place[i].how; };
  auto begins = [&](size_t i) -> uint8_t& { return place[i].begins; };
  auto repeat = [&](size_t i) -> uint32_t& { return place[i].repeat; };
  for (size_t i = 0; i <= n; ++i) begins(i) = MayBeginWord(run, i);
  // repeat(i): the copies of the letter before i that stand from i on, when
  // there are two or more (the letter three times or more in all).
  if (costs.emphasis >= 0)
    for (size_t i = n; i-- > 1;)
      if (run[i] == run[i - 1]) repeat(i) = i + 1 < n && run[i + 1] == run[i] ? repeat(i + 1) + 1 : 1;
  for (size_t i = 1; i <= n; ++i)
    if (repeat(i) == 1) repeat(i) = 0;  // one copy more is a doubled letter, no emphasis
  // A word may end where the next word may begin, or where emphasis begins.
  auto mayEnd = [&](size_t j) { return begins(j) || repeat(j) >= 2; };
  best(0) = {0, 0};
  auto offer = [&](size_t from, size_t to, Score s, PieceKind kind, int32_t id) {
    if (s < best(to)) {
      best(to) = s;
      how(to) = {uint32_t(from), kind, id};
    }
  };
  auto walk = [&](const WordList& list, size_t i, PieceKind kind) {
    if (list.empty()) return;
    int32_t node = 0;
    for (size_t j = i; j < n; ++j) {
      node = list.Child(node, run[j]);
      if (node < 0) return;
      const int32_t id = list.WordAt(node);
      if (id < 0 || !mayEnd(j + 1)) continue;
      const int cost = kind == PieceKind::Word ? list.Cost(uint32_t(id)) : costs.personalCost;
      offer(i, j + 1, {best(i).unknown, best(i).cost + cost + costs.wordPenalty}, kind, id);
    }
  };
  for (size_t i = 0; i < n; ++i) {
    if (best(i).unknown == std::numeric_limits<int64_t>::max()) continue;
    const Score here = best(i);
    if (repeat(i) >= 2 && (i + repeat(i) == n || mayEnd(i + repeat(i))))
      offer(i, i + repeat(i), {here.unknown, here.cost + costs.emphasis}, PieceKind::Sign, -1);
    if (!begins(i)) continue;
    if (run[i] == kMaiYamok || run[i] == kPaiyannoi) {
      offer(i, i + 1, here, PieceKind::Sign, -1);
      // ฯลฯ: "and so on".
      if (run[i] == kPaiyannoi && i + 2 < n && run[i + 1] == 0xC5 && run[i + 2] == kPaiyannoi)
        offer(i, i + 3, here, PieceKind::Sign, -1);
    }
    walk(words, i, PieceKind::Word);
    if (personal) walk(*personal, i, PieceKind::Personal);
    size_t j = i + 1;
    while (j < n && !begins(j)) ++j;
    offer(i, j, {here.unknown + int64_t(j - i), here.cost + costs.unknownByte * int64_t(j - i)}, PieceKind::Unknown,
          -1);
  }
  for (size_t at = n; at > 0;) {
    const Step& s = how(at);
    // Neighbouring unknown pieces are one.
    if (!pieces.empty() && s.kind == PieceKind::Unknown && pieces.back().kind == PieceKind::Unknown)
      pieces.back().start = s.from;
    else
      pieces.push_back({s.from, uint32_t(at), s.kind, s.id});
    at = s.from;
  }
  std::reverse(pieces.begin(), pieces.end());
  KeepRoomSmall(place);
}

}  // namespace speller
