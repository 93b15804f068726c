// The text-file reader: FileBuffer loads are cut into lines at 0x0D, 0x8D
// and 0x1A; a line cut by the end of a load is carried to the next load.
#include <algorithm>
#include <cstring>
#include <new>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/text_file.h"
#include "console/console.h"
#include "console/keyboard_input.h"
#include "files/file_state.h"
#include "text/thai_chars.h"

namespace speller {
namespace {

constexpr uint8_t kCR = 0x0D, kLF = 0x0A, kSoftCR = 0x8D, kEof = 0x1A;

// A line of n text bytes gets the smallest multiple of 16 that holds them
// with at least two zero bytes behind.
int32_t ReadLineCapacity(int32_t n) { return 16 * ((n + 17) / 16); }

struct ReadState {
  explicit ReadState(FarHeap& heap) : lines(heap) {}
  // The lines come from large blocks, charged to the far heap line by line
  // as FreeLineRecord releases them; when memory is short nothing is held
  // and no box is shown (the Load File screen reports it).
  LineArena lines;
  LineRecord* last = nullptr;  // the last line stored
};

// The reader looks at every byte of a document twice, for the end of its
// line and for its class: sixteen bytes at a time where the processor has
// SSE2 (every x86-64), the rest one by one.

// Offset of the first 0x0D, 0x8D or 0x1A from s on, or size.
int32_t LineEndFrom(const uint8_t* data, int32_t s, int32_t size) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(char(kCR)), soft = _mm_set1_epi8(char(kSoftCR)), eof = _mm_set1_epi8(char(kEof));
  for (; s + 16 <= size; s += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + s));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, soft)), _mm_cmpeq_epi8(b, eof));
    if (const int m = _mm_movemask_epi8(hit)) return s + __builtin_ctz(unsigned(m));
  }
#endif
  while (s < size && data[s] != kCR && data[s] != kSoftCR && data[s] != kEof) ++s;
  return s;
}

// The spacing bytes among the first n (IsSpacing: all but the Thai marks
// 0xD1, 0xD4..0xDB and 0xE7..0xED); zero tells whether a zero byte is
// among them.
int32_t SpacingCount(const uint8_t* b, int32_t n, bool& zero) {
  int32_t marks = 0, i = 0;
  zero = false;
#if defined(__SSE2__)
  const __m128i one = _mm_set1_epi8(1), nothing = _mm_setzero_si128();
  __m128i sums = nothing, zeros = nothing;
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    // x - first <= last - first, unsigned, for the two runs of marks.
    const __m128i d4 = _mm_sub_epi8(x, _mm_set1_epi8(char(0xD4)));
    const __m128i e7 = _mm_sub_epi8(x, _mm_set1_epi8(char(0xE7)));
    const __m128i mark = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(d4, _mm_set1_epi8(7)), d4),
                     _mm_cmpeq_epi8(_mm_min_epu8(e7, _mm_set1_epi8(6)), e7)),
        _mm_cmpeq_epi8(x, _mm_set1_epi8(char(0xD1))));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(mark, one), nothing));
    zeros = _mm_or_si128(zeros, _mm_cmpeq_epi8(x, nothing));
  }
  marks = _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
  zero = _mm_movemask_epi8(zeros) != 0;
#endif
  for (; i < n; ++i) {
    marks += IsNonSpacingMark(b[i]);
    zero = zero || b[i] == 0;
  }
  return n - marks;
}

// Stores bytes as a new last line. A zero byte ends the text: the bytes
// behind it are not kept, so no later edit can bring them back.
int StoreLine(Console& c, ReadState& r, std::span<const uint8_t> bytes, uint8_t flags) {
  int32_t n = int32_t(bytes.size());
  bool zero = false;
  int32_t width = SpacingCount(bytes.data(), n, zero);
  if (zero) {
    n = int32_t(static_cast<const uint8_t*>(std::memchr(bytes.data(), 0, bytes.size())) - bytes.data());
    width = SpacingCount(bytes.data(), n, zero);
  }
  LineRecord* line = r.lines.NewLine(ReadLineCapacity(n), bytes.first(size_t(n)));
  if (!line) return 0;
  line->flags = flags;
  line->width = uint16_t(width);
  line->prev = r.last;
  if (r.last)
    r.last->next = line;
  else
    c.editor.topLine = line;
  r.last = line;
  c.editor.currentLine = line;  // so FreeDocument finds every stored line
  return 1;
}

// Where the line that starts at s ends. length: its text bytes; next: where
// the following line starts; complete false when the data ends before the
// line end can be told.
struct LineEnd {
  int32_t length = 0;
  int32_t next = 0;
  bool complete = false;
  bool soft = false;
  bool eof = false;
};

LineEnd FindLineEnd(std::span<const uint8_t> data, int32_t s) {
  const int32_t size = int32_t(data.size());
  LineEnd end;
  const int32_t e = LineEndFrom(data.data(), s, size);
  end.length = e - s;
  if (e >= size) return end;
  const uint8_t b = data[e];
  const bool last = e == size - 1;
  if (b == kEof) {
    end.complete = end.soft = end.eof = true;
    end.next = e;  // the scan stays on the 0x1A
    return end;
  }
  if (last) return end;
  if (b == kCR) {
    end.complete = true;
    end.next = e + 1 + (data[e + 1] == kLF ? 1 : 0);
    return end;
  }
  end.soft = true;
  if (data[e + 1] == kCR) {
    if (e + 1 == size - 1) return end;
    end.complete = true;
    end.next = e + 2 + (data[e + 2] == kLF ? 1 : 0);
  } else {
    end.complete = true;
    end.next = e + 1 + (data[e + 1] == kLF ? 1 : 0);
  }
  return end;
}

// Replaces DocumentTail by the source, less one final 0x1A.
int KeepTail(Pc& pc, FileState& f, std::span<const uint8_t> source) {
  pc.heap().Release(f.tailCharged);
  f.tailCharged = 0;
  f.documentTail.clear();
  f.documentTail.shrink_to_fit();
  if (!source.empty() && source.back() == kEof) source = source.first(source.size() - 1);
  const size_t block = source.size() + 1;
  if (!pc.heap().Reserve(block)) return kReadFailed;
  f.tailCharged = block;
  f.documentTail.assign(source.begin(), source.end());
  return 1;
}

void ResetEditingState(Console& c) {
  EditorState& e = c.editor;
  e.insertMode = true;
  e.kasetConverted = false;
  e.cursorRow = 1;
  e.cursorColumn = 1;
  e.lineNumber = 1;
  e.leftColumn = 1;
  e.currentLine = e.topLine;
  KeepLineNumber(e, 1);
  c.editor.cursorByte = 0;
  c.editor.modified = false;
  SetInputLanguage(c, true);
}

}  // namespace

void ServeBusyOutline(Console& c, FileState& f, const Rect& box) {
  const uint32_t now = c.pc.TickCount();
  if (now <= c.keys.blinkDeadline) return;
  f.busyAlternate = f.busyAlternate ? 0 : 1;
  c.display.DrawOutline(box.y, box.x, box.width, box.height, f.busyAlternate);
  c.keys.blinkDeadline = now + 2;
}

int ReadDocument(Console& c, FileState& f, int handle) {
  uint8_t* buffer = f.fileBuffer.get();
  if (!buffer) return kReadNoMemory;
  Dos& dos = c.pc.dos();
  const Rect& outline = c.display.profile.readingOutline;
  ReadState r(c.pc.heap());
  c.editor.topLine = c.editor.currentLine = nullptr;  // the document starts empty
  int32_t carry = 0;
  bool endSeen = false;
  for (;;) {
    // A line that fills the whole buffer without its end would make the next
    // read ask for nothing and never finish: such a line is refused.
    if (carry >= kFileBufferSize) return kReadLineTooLong;
    const int32_t want = kFileBufferSize - carry;
    const int got = dos.Read(handle, std::span<uint8_t>(buffer + carry, size_t(want)));
    if (got < 0) return kReadFailed;
    int32_t size = carry + got;
    if (got < want) {
      endSeen = true;
      // got < want leaves room for the end byte that a file without one lacks.
      if (size == 0 || buffer[size - 1] != kEof) buffer[size++] = kEof;
    }
    const std::span<const uint8_t> data(buffer, size_t(size));
    int32_t s = 0;
    bool stop = false;
    bool incomplete = false;
    while (s < size) {
      const LineEnd end = FindLineEnd(data, s);
      if (!end.complete) {
        incomplete = true;
        break;
      }
      if (!StoreLine(c, r, data.subspan(size_t(s), size_t(end.length)), end.soft ? kSoftEnd : 0))
        return kReadNoMemory;
      ServeBusyOutline(c, f, outline);
      s = end.next;
      if (end.eof) {
        // The line the end of the text closes is empty after a line end, or
        // in a file without text.
        f.finalLineEnd = end.length == 0;
        stop = true;
        break;
      }
    }
    if (stop || endSeen) {
      // Past the 0x1A: what follows it, up to one buffer, is the tail.
      const int32_t rest = stop ? s + 1 : size;
      int32_t tailSize = size - rest;
      if (!endSeen) {
        std::memmove(buffer, buffer + rest, size_t(tailSize));
        const int more = dos.Read(handle, std::span<uint8_t>(buffer + tailSize, size_t(kFileBufferSize - tailSize)));
        if (more < 0) return kReadFailed;
        tailSize += more;
        if (KeepTail(c.pc, f, std::span<const uint8_t>(buffer, size_t(tailSize))) != 1) return kReadFailed;
      } else if (KeepTail(c.pc, f, data.subspan(size_t(rest))) != 1) {
        return kReadFailed;
      }
      break;
    }
    carry = incomplete ? size - s : 0;
    if (carry > 0) std::memmove(buffer, buffer + s, size_t(carry));
  }
  ResetEditingState(c);
  return 1;
}

void FreeDocument(EditorState& e, FarHeap& heap) {
  LineRecord* line = e.currentLine;
  if (!line) line = e.topLine;
  if (line) {
    while (line->next) line = line->next;
    while (line) {
      LineRecord* prev = line->prev;
      FreeLineRecord(heap, line);
      line = prev;
    }
  }
  e.currentLine = nullptr;
  e.topLine = nullptr;
  e.countedLine = nullptr;
}

}  // namespace speller
