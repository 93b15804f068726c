#include "lsp/line_check.h"

#include <algorithm>

#include "lsp/suggestions.h"
#include "spell/stop_finder.h"

namespace speller::lsp {
namespace {

bool Covered(const PersonalFile* words, const CheckLine& line, const CheckStop& s, std::string_view text) {
  if (!words) return false;
  if (s.kind == StopKind::English && words->HasWord(text)) return true;
  return PersonalWordCovers(words->words(), line.block, s.start, int(s.length));
}

// A stretch of a line read for the suggestions of the stops inside it.
struct Window {
  std::shared_ptr<const std::string> text;
  size_t from = 0, to = 0;  // characters of the line
  uint64_t key = 0;
};

// The characters either side of a stop that the text read for its
// suggestions holds on a line too long to be read whole for each: far more
// than the checker looks at around a stop.
constexpr size_t kWindowMargin = 1000;

// A place moved outward to the nearest space within kWindowMargin more
// characters, so that the window cuts no run of letters in two.
size_t SpaceOutward(const CheckLine& line, size_t at, bool left) {
  for (size_t k = 0; k < kWindowMargin; ++k) {
    const size_t i = left ? (at >= k ? at - k : 0) : std::min(line.length, at + k);
    if (i == 0 || i == line.length || line.block[left ? i - 1 : i] == ' ') return i;
  }
  return left ? (at >= kWindowMargin ? at - kWindowMargin : 0) : std::min(line.length, at + kWindowMargin);
}

// The stops of one line (or piece) appended to out, `base` characters
// into the line.
void StopsOfPiece(const LineReading& r, const CheckLine& line, size_t base, LineScratch& scratch,
                  std::vector<LineStop>& out) {
  r.checker.FindStops(line, scratch.stops);
  // A short line is the text of all its stops' suggestions; a longer one
  // has a window around each stop, shared by the stops well inside it, so
  // that working a stop's suggestions out never reads the whole line.
  Window window;
  if (!scratch.stops.empty() && line.length <= kMaxContextCharacters) {
    window.text = std::make_shared<const std::string>(line.raw);
    window.to = line.length;
    window.key = ContextKey(*window.text);
  }
  for (const CheckStop& s : scratch.stops) {
    const std::string_view text = line.Raw(s.start, s.start + s.length);
    if (Covered(r.ignoredWords, line, s, text)) continue;
    const size_t end = s.start + s.length;
    const bool inside = window.text && (window.from == 0 || s.start >= window.from + kWindowMargin / 2) &&
                        (window.to == line.length || end + kWindowMargin / 2 <= window.to);
    if (!inside) {
      window.from = SpaceOutward(line, s.start >= kWindowMargin ? s.start - kWindowMargin : 0, true);
      window.to = SpaceOutward(line, std::max(end + kWindowMargin, window.from + kMaxContextCharacters), false);
      window.text = std::make_shared<const std::string>(line.Raw(window.from, window.to));
      window.key = ContextKey(*window.text);
    }
    LineStop stop;
    stop.first = uint32_t(base + s.start);
    stop.length = uint32_t(s.length);
    stop.kind = s.kind;
    stop.context = window.text;
    stop.contextBase = uint32_t(base + window.from);
    stop.key = StopKey(window.key, stop.InContext());
    out.push_back(std::move(stop));
  }
}

}  // namespace

void MaskedText(std::string_view text, std::span<const ByteRange> checked, std::string& out) {
  out.clear();
  size_t r = 0;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && IsContinuation(text[i + n])) ++n;
    while (r < checked.size() && checked[r].to <= i) ++r;
    if (r < checked.size() && checked[r].from <= i)
      out.append(text.substr(i, n));
    else
      out += ' ';
    i += n;
  }
}

void CheckTextLine(const LineReading& r, std::string_view text, std::span<const ByteRange> checked,
                   LineScratch& scratch, std::vector<LineStop>& out) {
  out.clear();
  if (checked.empty()) return;
  // The text the checker reads: the line itself, or with what is not
  // checked made spaces (one for each character, so places stay).
  std::string_view read = text;
  if (!(checked.size() == 1 && checked[0].from == 0 && checked[0].to >= text.size())) {
    MaskedText(text, checked, scratch.masked);
    read = scratch.masked;
  }
  CheckLine& line = scratch.line;
  DecodeLine(read, TextCode::Utf8, line);
  if (line.length < kMaxLinePiece) {
    StopsOfPiece(r, line, 0, scratch, out);
  } else {
    // speller-check reads such a line in pieces; so is it read here, so
    // that both stop at the same places.
    size_t base = 0;
    for (bool last = false; !last;) {
      size_t cut = line.length - base;
      last = cut < kMaxLinePiece;
      if (!last) cut = PieceCut(std::span<const uint8_t>(line.block.data() + base, kMaxLinePiece));
      const size_t from = line.RawOffset(base);
      DecodeLine(std::string_view(line.raw).substr(from, line.RawOffset(base + cut) - from), TextCode::Utf8,
                 scratch.piece);
      StopsOfPiece(r, scratch.piece, base, scratch, out);
      base += cut;
    }
  }
  // The places in the client's units and the stops' text as the client
  // has it, found walking the line once (stops of two kinds may overlap,
  // so their places are looked up rather than walked to in turn).
  std::vector<uint32_t>& places = scratch.places;
  places.clear();
  for (const LineStop& s : out) {
    places.push_back(s.first);
    places.push_back(s.first + s.length);
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  std::vector<std::pair<uint32_t, uint32_t>>& at = scratch.placeUnits;  // (units, byte) of each place
  at.clear();
  size_t ch = 0, units = 0, byte = 0;
  for (const uint32_t target : places) {
    for (; ch < target && byte < text.size(); ++ch) {
      units += UnitsOfCharacter(uint8_t(text[byte]), r.encoding);
      ++byte;
      while (byte < text.size() && IsContinuation(text[byte])) ++byte;
    }
    at.emplace_back(uint32_t(units), uint32_t(byte));
  }
  auto find = [&](uint32_t c) { return at[size_t(std::lower_bound(places.begin(), places.end(), c) - places.begin())]; };
  for (LineStop& s : out) {
    const auto [startUnits, startByte] = find(s.first);
    const auto [endUnits, endByte] = find(s.first + s.length);
    s.start = startUnits;
    s.end = endUnits;
    s.word.assign(text.substr(startByte, endByte - startByte));
  }
}

}  // namespace speller::lsp
