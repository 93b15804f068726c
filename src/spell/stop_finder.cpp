#include "spell/stop_finder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/dos_utf8.h"
#include "spell/dict_code.h"
#include "spell/matcher.h"
#include "text/thai_chars.h"

namespace speller {
namespace {

constexpr uint8_t kNoNen = 0xB3;  // ณ

// A space, or the byte a zero width space of a UTF-8 document is kept at:
// both part words.
bool IsWordGap(int b) { return b == ' ' || b == utf8text::kZeroWidthSpaceByte; }

// The byte at `at`, or -1 outside the block.
int ByteAt(std::span<const uint8_t> block, size_t at) { return at < block.size() ? block[at] : -1; }

// W covers B where B occurs at m bytes into W, the m line bytes before the
// stretch equal W's first m bytes and the line from the stretch on begins
// with the rest of W. Every index stays inside the block.
bool Covers(std::string_view w, std::string_view b, std::span<const uint8_t> line, size_t at) {
  for (size_t m = w.find(b); m != std::string_view::npos; m = w.find(b, m + 1)) {
    if (m > at) continue;  // bytes before the line's start never match
    if (at - m + w.size() > line.size()) continue;
    bool match = true;
    for (size_t i = 0; i < w.size() && match; ++i) match = line[at - m + i] == uint8_t(w[i]);
    if (match) return true;
  }
  return false;
}

// The one-byte spans that stand for themselves: an abbreviation's letter
// before a full stop, ณ between spaces. They look only at the bytes around
// the span.
bool FixedRuleAccepts(std::span<const uint8_t> block, size_t at, int length) {
  if (length != 1) return false;
  if (ByteAt(block, at + 1) == '.') return true;
  return ByteAt(block, at) == kNoNen && at > 0 && IsWordGap(block[at - 1]) && IsWordGap(ByteAt(block, at + 1));
}

// A byte of a run the matcher reads as one stretch (dictionary code): a
// Thai letter, mark or sign (every code from 0xA1 on), or a byte that
// continues an English run. Spaces, digits and punctuation part runs.
bool InRun(uint8_t code) { return code >= 0xA1 || (code >= 0x41 && code <= 0x7A); }

// The personal words of the rules cover the stretch: asked of their index
// where there is one.
bool PersonalCovers(const StopRules& rules, std::span<const uint8_t> block, size_t at, int length) {
  return rules.personalIndex ? rules.personalIndex->Covers(block, at, length)
                             : PersonalWordCovers(rules.personalWords, block, at, length);
}

// The fixed rules and the personal words, which look at the whole span.
bool AcceptedByRule(const StopRules& rules, std::span<const uint8_t> block, size_t at, int length) {
  return FixedRuleAccepts(block, at, length) || PersonalCovers(rules, block, at, length);
}

// The stretch a personal word must cover: `length` bytes at `at`, less a
// gap that ends it; 0 when there is none.
size_t CoveredStretch(std::span<const uint8_t> block, size_t at, int length) {
  if (at >= block.size() || length <= 0) return 0;
  size_t n = std::min<size_t>(size_t(length), block.size() - at);
  if (n > 0 && IsWordGap(block[at + n - 1])) --n;
  return n;
}

}  // namespace

bool PersonalWordCovers(const std::vector<std::string>& words, std::span<const uint8_t> block, size_t at,
                        int length) {
  const size_t n = CoveredStretch(block, at, length);
  if (n == 0) return false;  // an empty stretch is nobody's word
  const std::string_view b(reinterpret_cast<const char*>(block.data() + at), n);
  for (const std::string& w : words)
    if (w.size() <= block.size() && Covers(w, b, block, at)) return true;  // a longer word fits nowhere
  return false;
}

uint32_t PersonalWordIndex::Child(uint32_t node, uint8_t b) const {
  const Node& n = nodes_[node];
  if (n.table >= 0) return tables_[size_t(n.table)][b];
  const auto it = std::lower_bound(n.next.begin(), n.next.end(), b, [](const auto& e, uint8_t x) { return e.first < x; });
  return it != n.next.end() && it->first == b ? it->second : 0;
}

void PersonalWordIndex::AddChild(uint32_t node, uint8_t b, uint32_t child) {
  Node& n = nodes_[node];
  if (n.table >= 0) {
    tables_[size_t(n.table)][b] = child;
    return;
  }
  n.next.insert(std::lower_bound(n.next.begin(), n.next.end(), b, [](const auto& e, uint8_t x) { return e.first < x; }),
                {b, child});
  if (n.next.size() < kTableFrom) return;
  n.table = int32_t(tables_.size());
  tables_.emplace_back();
  tables_.back().fill(0);
  for (const auto& [byte, c] : n.next) tables_.back()[byte] = c;
  n.next.clear();
  n.next.shrink_to_fit();
}

void PersonalWordIndex::Add(std::string_view word) {
  if (word.empty()) return;
  uint32_t node = 0;
  for (const char c : word) {
    const uint8_t b = uint8_t(c);
    uint32_t child = Child(node, b);
    if (child == 0) {
      child = uint32_t(nodes_.size());
      nodes_.emplace_back();
      AddChild(node, b, child);
    }
    node = child;
  }
  nodes_[node].word = true;
  longest_ = std::max(longest_, word.size());
}

bool PersonalWordIndex::Covers(std::span<const uint8_t> block, size_t at, int length) const {
  const size_t n = CoveredStretch(block, at, length);
  if (n == 0 || n > longest_) return false;
  // A covering word starts at most longest_ - n bytes before the stretch
  // and reaches past its end; the tree is walked from each such start.
  const size_t end = at + n;
  for (size_t s = at + 1; s-- > 0 && end - s <= longest_;) {
    uint32_t node = 0;
    for (size_t i = s; i < block.size() && (node = Child(node, block[i])) != 0; ++i)
      if (nodes_[node].word && i + 1 >= end) return true;
  }
  return false;
}

bool LatinStopsWithoutWalk(const StopRules& rules, std::span<const uint8_t> block, std::vector<StopSpan>* stops) {
  stops->clear();
  size_t end = 0;
  while (end < block.size() && block[end] != 0) ++end;
  // Whether the walk could take a Latin run otherwise than as a word of its
  // own: a run is recorded from its first letter to its last when the
  // matcher meets it at a word boundary, which the byte before it makes
  // sure of. That byte is no Thai byte at all (not ๆ or ฯ either), so the
  // Latin run is no part of a longer run whose cuts by a slice's end the
  // walk would have to follow.
  for (size_t i = 0; i < end; ++i) {
    const uint8_t b = block[i];
    if ((b >= 0x5B && b <= 0x60) || b == 0x7F) return false;
    if (!IsLatinLetter(b) || (i > 0 && IsLatinLetter(block[i - 1]))) continue;
    if (i > 0 && InRun(DictCode(block[i - 1]))) return false;
    size_t e = i;
    while (e < end && IsLatinLetter(block[e])) ++e;
    if (e - i >= size_t(kCheckTextMax)) return false;
  }
  for (size_t i = 0; i < end;) {
    if (!IsLatinLetter(block[i])) {
      ++i;
      continue;
    }
    size_t e = i;
    while (e < end && IsLatinLetter(block[e])) ++e;
    // As a step of the walk decides the run it found.
    const int length = int(e - i);
    const int after = ByteAt(block, i + 1);
    const bool accepted = after >= 0 && after < 0xA1 && (!rules.english || rules.english->Accepts(block.subspan(i, e - i)));
    if (!accepted && !AcceptedByRule(rules, block, i, length)) stops->push_back({i, length});
    i = e;
  }
  return true;
}

bool StopsOnFixedRules(std::span<const uint8_t> line, size_t at, int length) {
  if (at >= line.size() || length <= 0) return false;
  // A position past the line's bytes reads as its end, as the terminating
  // zero of the pass's block does.
  const int after = at + 1 < line.size() ? line[at + 1] : 0;
  if (IsLatinLetter(line[at]) && after < 0xA1) return false;
  return !FixedRuleAccepts(line, at, length);
}

size_t SliceEnd(std::span<const uint8_t, kCheckBufferSize> slice, std::span<const uint8_t> rest) {
  const size_t full = kCheckTextMax;
  if (rest.size() <= full || rest[full] == 0 || !InRun(slice[full - 1]) || !InRun(DictCode(rest[full]))) return full;
  for (size_t i = full - 1; i > 0; --i)
    if (!InRun(slice[i - 1])) return i;
  return full;
}

size_t AdvancePosition(std::span<const uint8_t> block, size_t at, int n) {
  for (int i = 0; i < n; ++i) {
    if (at + 1 >= block.size() || block[at] == 0) break;
    ++at;
  }
  return at;
}

namespace {

// The step of a pass that takes its Thai stops from the source: the Latin
// word the matcher's walk finds first (the English checker decides it, as
// ever), or the source's first Thai stop, whichever comes first; a personal
// word covers a Thai stop as it covers a span.
CheckStep EngineStep(const StopRules& rules, std::span<const uint8_t> block, size_t at) {
  CheckStep step;
  size_t end = at;
  while (end < block.size() && block[end] != 0) ++end;
  const std::span<const uint8_t> line = block.first(end);
  size_t thaiStart = 0, thaiLength = 0;
  const bool thai = rules.thai->NextStop(line, at, &thaiStart, &thaiLength) && thaiLength > 0 && thaiStart < end;
  // The first Latin word from here: an English letter, then the bytes the
  // matcher reads with it (0x41 to 0x7A).
  size_t latin = at;
  while (latin < end && !(IsLatinLetter(line[latin]) && (latin == at || !IsLatinLetter(line[latin - 1])))) ++latin;
  if (latin < end && (!thai || latin < thaiStart)) {
    size_t stop = latin + 1;
    while (stop < end && line[stop] >= 0x41 && line[stop] <= 0x7A) ++stop;
    step.spanStart = int(latin - at);
    step.spanLength = int(stop - latin);
    const bool accepted = !rules.english || rules.english->Accepts(line.subspan(latin, stop - latin));
    step.kind = accepted ? CheckStepKind::LatinAccepted : CheckStepKind::Stop;
    return step;
  }
  if (!thai) {
    step.kind = CheckStepKind::LineClean;
    return step;
  }
  // A stop that began before `at` is shown from `at`, where the pass stands.
  const size_t from = std::max(thaiStart, at);
  step.spanStart = int(from - at);
  step.spanLength = int(std::max(thaiStart + thaiLength, from + 1) - from);
  step.kind = PersonalCovers(rules, block, from, step.spanLength) ? CheckStepKind::AcceptedByRule
                                                                  : CheckStepKind::Stop;
  return step;
}

}  // namespace

CheckStep NextCheckStep(const StopRules& rules, std::span<const uint8_t> block, size_t at) {
  CheckStep step;
  if (at >= block.size() || block[at] == 0) return step;  // LineEnd
  if (rules.thai) return EngineStep(rules, block, at);
  std::array<uint8_t, kCheckBufferSize> slice{};
  const std::span<const uint8_t> fromHere = block.subspan(at);
  const bool restWhole = ToDictCode(slice, fromHere) != 0;
  // A slice cut short must not cut a word in two: the matcher would stop at
  // its first part, or accept that part and begin the next slice inside
  // the word. The slice ends before the run the cut falls in; where one
  // run fills it, the next slice begins where the matcher could start
  // again (a word start it reached before the cut), and a span the matcher
  // found only after meeting the cut is left to that slice: it may be made
  // of the word the cut fell in, and checked again from its own start it
  // would begin inside a word.
  size_t next = kCheckTextMax;
  uint16_t result;
  if (restWhole) {
    result = MatchText(rules.dictionary, slice.data());
  } else if (const size_t end = SliceEnd(slice, fromHere); end < kCheckTextMax) {
    slice[end] = 0;
    next = end;
    result = MatchText(rules.dictionary, slice.data());
  } else {
    const MatchDetail detail = MatchTextDetail(rules.dictionary, slice.data());
    result = detail.result;
    if (detail.restart > 0 && InRun(slice[kCheckTextMax - 1])) {
      next = size_t(detail.restart);
      if (detail.spanAfterEnd) result = 0;
    }
  }
  if (result == 0) {
    step.kind = restWhole ? CheckStepKind::LineClean : CheckStepKind::NextSlice;
    if (!restWhole) step.spanStart = int(next);
    return step;
  }
  // Every span is at least a byte long, so that the walk always moves on.
  step.spanLength = std::max(SpanLength(result), 1);
  const size_t pos = AdvancePosition(block, at, SpanStart(result));
  step.spanStart = int(pos - at);
  // A slice cut short: checked again from the span with the rest in view.
  if (!restWhole && SpanStart(result) != 0) {
    step.kind = CheckStepKind::Recheck;
    return step;
  }

  const std::span<const uint8_t> rest = block.subspan(pos);
  const std::span<const uint8_t> span = rest.first(std::min<size_t>(size_t(step.spanLength), rest.size()));
  const int after = ByteAt(block, pos + 1);
  if (!span.empty() && IsLatinLetter(span[0]) && after >= 0 && after < 0xA1 &&
      (!rules.english || rules.english->Accepts(span))) {
    step.kind = CheckStepKind::LatinAccepted;
    return step;
  }
  step.kind = AcceptedByRule(rules, block, pos, step.spanLength) ? CheckStepKind::AcceptedByRule
                                                                  : CheckStepKind::Stop;
  return step;
}

bool NextStop(const StopRules& rules, std::span<const uint8_t> block, size_t at, StopSpan* stop,
              size_t* next) {
  for (;;) {
    const CheckStep step = NextCheckStep(rules, block, at);
    size_t to = at;
    switch (step.kind) {
      case CheckStepKind::LineEnd:
      case CheckStepKind::LineClean:
        return false;
      case CheckStepKind::NextSlice:
        to = AdvancePosition(block, at, step.spanStart);
        break;
      case CheckStepKind::Recheck:
        to = AdvancePosition(block, at, step.spanStart);
        break;
      case CheckStepKind::LatinAccepted:
      case CheckStepKind::AcceptedByRule:
        to = AdvancePosition(block, AdvancePosition(block, at, step.spanStart), step.spanLength);
        break;
      case CheckStepKind::Stop:
        stop->start = at + size_t(step.spanStart);
        stop->length = step.spanLength;
        *next = AdvancePosition(block, stop->start, step.spanLength);
        return true;
    }
    // A block without its terminating zero could hold the walk in place.
    if (to == at) return false;
    at = to;
  }
}

}  // namespace speller
