#include "lsp/line_check.h"

#include <algorithm>

#include "lsp/suggestions.h"
#include "spell/stop_finder.h"

namespace speller::lsp {
namespace {

// Characters whose bytes fall outside every checked range read as spaces,
// which end words and which no rule flags.
void MaskUnchecked(CheckLine& line, std::span<const ByteRange> checked) {
  if (checked.size() == 1 && checked[0].from == 0 && checked[0].to >= line.raw.size()) return;
  size_t r = 0;
  for (size_t i = 0; i < line.length; ++i) {
    const size_t at = line.RawOffset(i);
    while (r < checked.size() && checked[r].to <= at) ++r;
    if (r == checked.size() || at < checked[r].from) line.block[i] = ' ';
  }
}

// The characters [from, from + length) of a line as a line of their own.
void CopyPiece(const CheckLine& line, size_t from, size_t length, CheckLine& piece) {
  piece.Clear();
  piece.code = line.code;
  piece.number = line.number;
  piece.columnBase = from;
  piece.length = length;
  piece.block.assign(line.block.begin() + long(from), line.block.begin() + long(from + length));
  const size_t raw = line.RawOffset(from);
  piece.raw = line.raw.substr(raw, line.RawOffset(from + length) - raw);
  for (size_t i = from; i < from + length; ++i) piece.offsets.push_back(uint32_t(line.offsets[i] - raw));
  piece.FinishBlock();
}

bool Covered(const PersonalFile* words, const CheckLine& line, const CheckStop& s, std::string_view text) {
  if (!words) return false;
  if (s.kind == StopKind::English && words->HasWord(text)) return true;
  return PersonalWordCovers(words->words(), line.block, s.start, int(s.length));
}

// The stops of one line (or piece) appended to out, `base` characters
// into the line.
void StopsOfPiece(const LineReading& r, const CheckLine& line, size_t base, LineScratch& scratch,
                  std::vector<LineStop>& out) {
  r.checker.FindStops(line, scratch.stops);
  for (const CheckStop& s : scratch.stops) {
    const std::string_view text = line.Raw(s.start, s.start + s.length);
    if (Covered(r.documentWords, line, s, text) || Covered(r.workspaceWords, line, s, text)) continue;
    LineStop stop;
    stop.first = uint32_t(base + s.start);
    stop.length = uint32_t(s.length);
    stop.kind = s.kind;
    stop.word.assign(text);
    stop.context = SuggestionContext(line, s, &stop.contextBase);
    stop.contextBase += uint32_t(base);
    out.push_back(std::move(stop));
  }
}

}  // namespace

void CheckTextLine(const LineReading& r, std::string_view text, std::span<const ByteRange> checked,
                   LineScratch& scratch, std::vector<LineStop>& out) {
  out.clear();
  if (checked.empty()) return;
  CheckLine& line = scratch.line;
  DecodeLine(text, TextCode::Utf8, line);
  MaskUnchecked(line, checked);
  if (line.length < kMaxLinePiece) {
    StopsOfPiece(r, line, 0, scratch, out);
  } else {
    // speller-check reads such a line in pieces; so is it read here, so
    // that both stop at the same places.
    size_t base = 0;
    while (line.length - base >= kMaxLinePiece) {
      const size_t cut = PieceCut(std::span<const uint8_t>(line.block.data() + base, kMaxLinePiece));
      CopyPiece(line, base, cut, scratch.piece);
      StopsOfPiece(r, scratch.piece, base, scratch, out);
      base += cut;
    }
    CopyPiece(line, base, line.length - base, scratch.piece);
    StopsOfPiece(r, scratch.piece, base, scratch, out);
  }
  // The places in the client's units, walking the line once.
  size_t ch = 0, units = 0;
  auto unitsAt = [&](size_t target) {
    for (; ch < target; ++ch) units += UnitsOfCharacter(uint8_t(line.raw[line.RawOffset(ch)]), r.encoding);
    return uint32_t(units);
  };
  for (LineStop& s : out) {
    s.start = unitsAt(s.first);
    s.end = unitsAt(s.first + s.length);
  }
}

}  // namespace speller::lsp
