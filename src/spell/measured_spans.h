// The spans the word list's measuring tools count on a line (dictquality,
// dictchoose): the walk of the spell-check pass with every Latin word
// accepted and no personal word stored, for any matcher. The tools compare
// the dictionary with other breakers and with trees under construction, so
// the matcher is a parameter here while the pass itself keeps its step
// (NextCheckStep) on the loaded dictionary.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "spell/dict_code.h"
#include "spell/stop_finder.h"

namespace speller {

struct MeasuredSpan {
  int start;   // byte offset in the line
  int length;  // bytes, at least 1
};

// text: a line's TIS-620 bytes without a terminator. match is called with a
// translated slice (zero-terminated, at most 250 codes) and returns what
// MatchText returns for it. Walks from the start and on from each span's
// end, 250 bytes at a time (less where that would cut a word), looking
// again from a span found in a slice cut short, and keeps the spans
// StopsOnFixedRules counts.
template <typename Match>
std::vector<MeasuredSpan> MeasuredSpans(Match match, std::span<const uint8_t> text) {
  std::vector<uint8_t> line(text.begin(), text.end());
  line.push_back(0);
  std::vector<MeasuredSpan> out;
  std::array<uint8_t, kCheckBufferSize> buffer{};
  size_t pos = 0;
  while (pos + 1 < line.size()) {
    const std::span<const uint8_t> rest = std::span<const uint8_t>(line).subspan(pos);
    const int whole = ToDictCode(buffer, rest);
    // A slice that would cut a run of letters ends before it, as the pass's
    // does (where one run fills the slice, the pass starts the next one
    // where its matcher could, which a matcher given here cannot say).
    const size_t end = whole ? size_t(kCheckTextMax) : SliceEnd(buffer, rest);
    if (end < size_t(kCheckTextMax)) buffer[end] = 0;
    const uint16_t result = match(buffer.data());
    if (result == 0) {
      if (whole) break;
      pos += end;
      continue;
    }
    const int start = result & 0xFF;
    int length = result >> 8;
    if (!whole && start != 0) {  // cut short: look again from the span
      pos += static_cast<size_t>(start);
      continue;
    }
    if (length == 0) length = 1;  // never stand still on a bad span
    MeasuredSpan s{static_cast<int>(pos) + start, length};
    s.length = std::min<int>(s.length, static_cast<int>(text.size()) - s.start);
    if (s.length > 0 && StopsOnFixedRules(text, static_cast<size_t>(s.start), s.length)) out.push_back(s);
    pos += static_cast<size_t>(start + length);
  }
  return out;
}

}  // namespace speller
