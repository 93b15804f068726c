#include "engine/engine.h"

#include <algorithm>

#include "engine/edits.h"
#include "engine/slips.h"
#include "engine/thai_text.h"

namespace speller {
namespace {

// An abbreviation: a few consonants and nothing else, right before a full
// stop (พ.ศ., ก.ค., กทม., ดร.).
bool IsAbbreviation(std::span<const uint8_t> line, ByteRange run, size_t a, size_t b) {
  if (b != run.end || b >= line.size() || line[b] != '.' || b - a > 5) return false;
  for (size_t i = a; i < b; ++i)
    if (!IsThaiConsonant(line[i])) return false;
  return true;
}

}  // namespace

std::vector<Piece> Engine::ReadRun(std::span<const uint8_t> run) const {
  // The emphasis out: of a letter written three times or more running (or
  // ๆ twice or more) one is kept, and the rest belong to it.
  std::vector<uint8_t> reading;
  std::vector<uint32_t> from;  // where each byte of the reading stands in the run
  reading.reserve(run.size());
  from.reserve(run.size() + 1);
  for (size_t i = 0; i < run.size();) {
    size_t j = i + 1;
    while (j < run.size() && run[j] == run[i]) ++j;
    const size_t repeat = j - i;
    const bool emphasis = settings_.emphasis && (repeat >= 3 || (run[i] == kMaiYamok && repeat >= 2));
    for (size_t k = i; k < (emphasis ? i + 1 : j); ++k) {
      reading.push_back(run[k]);
      from.push_back(uint32_t(k));
    }
    i = j;
  }
  from.push_back(uint32_t(run.size()));
  std::vector<Piece> pieces = CoverRun(reading, words_, personal_, settings_.cover);
  for (Piece& p : pieces) {
    p.start = from[p.start];
    p.end = from[p.end];
  }
  return pieces;
}

void Engine::FindStops(std::span<const uint8_t> line, std::vector<EngineStop>& stops) const {
  stops.clear();
  const std::vector<ByteRange> skipped = CodeLikeTokens(line);
  for (const ByteRange& run : ThaiRuns(line, skipped)) RunStops(line, run, stops);
}

void Engine::RunStops(std::span<const uint8_t> line, ByteRange run, std::vector<EngineStop>& stops) const {
  const std::span<const uint8_t> bytes = line.subspan(run.start, run.end - run.start);
  std::vector<Piece> pieces = ReadRun(bytes);
  for (Piece& p : pieces) p.start += uint32_t(run.start), p.end += uint32_t(run.start);

  // Unknown pieces, those close together joined, less what a fixed rule
  // accepts.
  std::vector<EngineStop> found;
  const bool loneNo = bytes.size() == 1 && bytes[0] == 0xB3;  // ณ, "at"
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].kind != PieceKind::Unknown || loneNo) continue;
    size_t a = pieces[i].start, b = pieces[i].end;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      if (pieces[j].kind != PieceKind::Unknown) continue;
      if (pieces[j].start - b > settings_.joinGap) break;
      b = pieces[j].end;
      i = j;
    }
    if (IsAbbreviation(line, run, a, b)) continue;
    found.push_back(ClassifyUnknown(words_, settings_, line, pieces, a, b));
  }
  // Words that are more likely a slip of one frequent word.
  for (EngineStop& s : RealWordSlips(words_, settings_, line, pieces)) found.push_back(std::move(s));
  std::sort(found.begin(), found.end(), [](const EngineStop& x, const EngineStop& y) { return x.start < y.start; });
  for (EngineStop& s : found) stops.push_back(std::move(s));
}

}  // namespace speller
