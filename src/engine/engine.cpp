#include "engine/engine.h"

#include <algorithm>

#include "engine/edits.h"
#include "engine/slips.h"
#include "engine/thai_text.h"

namespace speller {
bool FixedRuleAccepts(std::span<const uint8_t> line, ByteRange run, size_t a, size_t b) {
  if (a == run.start && b == run.end && b - a == 1 && line[a] == 0xB3) return true;  // ณ, "at"
  auto consonants = [&](size_t from, size_t to) {
    return std::all_of(line.begin() + from, line.begin() + to, IsThaiConsonant);
  };
  if (a == run.start && b == run.end && b - a == 1) return consonants(a, b);
  // An abbreviation: the cover may read its last letters as a short word
  // (กทม. as ก ทม, ครม. as ค รม), so the consonants from the unknown bytes
  // to the full stop count, not the unknown bytes alone.
  return b <= run.end && run.end < line.size() && line[run.end] == '.' && run.end - a <= 5 &&
         consonants(a, run.end);
}

std::vector<Piece> Engine::ReadRun(std::span<const uint8_t> run) const {
  return CoverRun(run, words_, personal_, settings_.cover);
}

void Engine::FindStops(std::span<const uint8_t> line, std::vector<EngineStop>& stops) const {
  stops.clear();
  const std::vector<ByteRange> skipped = CodeLikeTokens(line);
  thread_local std::vector<ByteRange> runs;
  ThaiRuns(line, skipped, runs);
  for (const ByteRange& run : runs) RunStops(line, run, stops);
  KeepRoomSmall(runs);
}

void Engine::RunStops(std::span<const uint8_t> line, ByteRange run, std::vector<EngineStop>& stops) const {
  const std::span<const uint8_t> bytes = line.subspan(run.start, run.end - run.start);
  // Kept by each thread from run to run, as the cover's own room is.
  thread_local std::vector<Piece> pieces;
  thread_local std::vector<EngineStop> found;
  CoverRun(bytes, words_, personal_, settings_.cover, pieces);
  for (Piece& p : pieces) p.start += uint32_t(run.start), p.end += uint32_t(run.start);

  // Unknown pieces, those close together joined, less what a fixed rule
  // accepts.
  found.clear();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].kind != PieceKind::Unknown) continue;
    const size_t first = i;
    size_t a = pieces[i].start, b = pieces[i].end;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      if (pieces[j].kind != PieceKind::Unknown) continue;
      if (pieces[j].start - b > settings_.joinGap) break;
      b = pieces[j].end;
      i = j;
    }
    if (FixedRuleAccepts(line, run, a, b)) continue;
    // An unknown word is shown whole: the short rare words it was cut into
    // on either side (อี แม of อีแมกส์, เร of เรยน) are taken as its parts.
    auto part = [&](const Piece& p) {
      return p.kind == PieceKind::Word && p.end - p.start <= 3 && words_.Cost(uint32_t(p.id)) >= settings_.partCost;
    };
    for (size_t k = first, n = 0; k-- > 0 && n < 2 && part(pieces[k]) && pieces[k].end == a; ++n) a = pieces[k].start;
    for (size_t k = i + 1, n = 0; k < pieces.size() && n < 2 && part(pieces[k]) && pieces[k].start == b; ++k, ++n)
      b = pieces[k].end;
    if (!found.empty() && found.back().start + found.back().length >= a) {
      a = found.back().start;  // grown into the stop before: one stop
      found.pop_back();
    }
    found.push_back(ClassifyUnknown(words_, settings_, line, pieces, a, b));
  }
  // Words that are more likely a slip of one frequent word.
  for (EngineStop& s : RealWordSlips(words_, settings_, line, pieces, found)) found.push_back(std::move(s));
  std::sort(found.begin(), found.end(), [](const EngineStop& x, const EngineStop& y) { return x.start < y.start; });
  for (EngineStop& s : found) stops.push_back(std::move(s));
  KeepRoomSmall(pieces);
  KeepRoomSmall(found);
}

}  // namespace speller
