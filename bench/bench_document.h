// Documents the benchmarks build from lines of text, linked as the reader
// links them.
#pragma once
#include <algorithm>
#include <string_view>

#include "text/line_record.h"

namespace speller::bench {

// A new line record holding text, linked after prev (or made the editor's
// top line when prev is null); the new record.
inline LineRecord* AppendLine(EditorState& editor, FarHeap& heap, LineRecord* prev, std::string_view text) {
  LineRecord* l = NewLineRecord(heap, int32_t(text.size()));
  std::copy(text.begin(), text.end(), l->text.get());
  l->prev = prev;
  if (prev) prev->next = l;
  else editor.topLine = l;
  return l;
}

}  // namespace speller::bench
