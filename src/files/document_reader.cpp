// The text-file reader: FileBuffer loads are cut into lines at 0x0D, 0x8D
// and 0x1A; a line cut by the end of a load is carried to the next load.
#include <algorithm>
#include <cstring>
#include <new>
#include <span>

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

// Stores bytes as a new last line. A zero byte ends the text: the bytes
// behind it are not kept, so no later edit can bring them back.
int StoreLine(Console& c, ReadState& r, std::span<const uint8_t> bytes, uint8_t flags) {
  const auto zero = std::find(bytes.begin(), bytes.end(), uint8_t(0));
  const int32_t n = int32_t(zero - bytes.begin());
  LineRecord* line = r.lines.NewLine(ReadLineCapacity(n));
  if (!line) return 0;
  std::memcpy(line->text.get(), bytes.data(), size_t(n));
  line->flags = flags;
  line->width = uint16_t(std::count_if(bytes.begin(), zero, [](uint8_t b) { return IsSpacing(b) != 0; }));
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
  int32_t e = s;
  while (e < size && data[e] != kCR && data[e] != kSoftCR && data[e] != kEof) ++e;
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
