// Line storage: cell lookup, growth, creation, joining and the horizontal
// window position.
#include "text/line_record.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/far_heap.h"
#include "text/thai_chars.h"

namespace speller {

namespace {

// Block size for a byte index or a text length: the next multiple of 16
// above it.
int32_t BlockSizeAbove(int32_t n) { return 16 * ((n + 16) / 16); }

// Allocates a zero-filled block charged to the far heap; nullptr when the
// budget or the host refuses.
std::unique_ptr<uint8_t[]> NewBlock(FarHeap& heap, int32_t size) {
  if (!heap.Reserve(size_t(size))) return nullptr;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size_t(size)]());
  if (!block) heap.Release(size_t(size));
  return block;
}

}  // namespace

void LocateCell(EditorState& e, LineRecord& line, int16_t column) {
  const uint8_t* text = line.text.get();
  int32_t i = 0;
  int32_t j = 1;
  // The last byte of a block is always zero; stopping there as well keeps a
  // damaged block from being read past its end.
  const int32_t last = line.capacity > 0 ? line.capacity - 1 : 0;
  while (text && i < last && text[i] != 0) {
    if (IsSpacing(text[i])) {
      if (j == column) break;
      ++j;
    }
    ++i;
  }
  e.cursorByte = uint16_t(i + 1);
  line.width = uint16_t(j);
  if (column == 0) {
    e.cursorColumn = int16_t(j);
    return;
  }
  if (column > j) e.cursorByte = uint16_t(column + (i + 1) - j);
}

uint16_t CountCells(const LineRecord& line) {
  uint16_t n = 1;
  for (int32_t i = 0; line.text && i < line.capacity && line.text[i] != 0; ++i)
    if (IsSpacing(line.text[i])) ++n;
  return n;
}

Storage EnsureCapacity(FarHeap& heap, LineRecord& line, int32_t position) {
  if (position < 0) return Storage::TooLong;  // no byte index is negative
  if (position < line.capacity) return Storage::Done;
  if (position > kMaxLineBlock - 1 || position <= 0) return Storage::TooLong;
  const int32_t size = BlockSizeAbove(position);
  std::unique_ptr<uint8_t[]> block = NewBlock(heap, size);
  if (!block) return Storage::NoMemory;
  if (line.text) std::memcpy(block.get(), line.text.get(), line.capacity);
  heap.Release(line.capacity);
  line.text = std::move(block);
  line.capacity = uint16_t(size);
  return Storage::Done;
}

LineRecord* NewLineRecord(FarHeap& heap, int32_t n) {
  if (n < 0 || n > kMaxLineBlock - 1) return nullptr;
  const int32_t size = BlockSizeAbove(n);
  LineRecord* line = nullptr;
  if (heap.Reserve(sizeof(LineRecord))) {
    line = new (std::nothrow) LineRecord;
    if (!line) heap.Release(sizeof(LineRecord));
  }
  std::unique_ptr<uint8_t[]> block = line ? NewBlock(heap, size) : nullptr;
  if (!block) {
    if (line) {
      delete line;
      heap.Release(sizeof(LineRecord));
    }
    return nullptr;
  }
  line->text = std::move(block);
  line->capacity = uint16_t(size);
  line->flags = 0;
  return line;
}

void FreeLineRecord(FarHeap& heap, LineRecord* line) {
  if (!line) return;
  heap.Release(line->capacity);
  heap.Release(sizeof(LineRecord));
  delete line;
}

Storage JoinNextLine(EditorState& e, FarHeap& heap) {
  LineRecord* cur = e.currentLine;
  LineRecord* next = cur ? cur->next : nullptr;
  if (!next) return Storage::Done;
  LocateCell(e, *next, 0);
  const int32_t a = e.cursorByte;  // length of the next text plus 1
  LocateCell(e, *cur, 0);          // the cursor goes to the join point
  const int32_t b = a + e.cursorByte;
  if (b > kMaxLineBlock - 1) return Storage::TooLong;
  const Storage grown = EnsureCapacity(heap, *cur, b);
  if (grown != Storage::Done) return grown;
  std::memcpy(cur->text.get() + (e.cursorByte - 1), next->text.get(), size_t(a - 1));
  cur->text[e.cursorByte - 1 + a - 1] = 0;
  cur->flags = next->flags;
  cur->next = next->next;
  if (cur->next) cur->next->prev = cur;
  if (e.countedLine == next) e.countedLine = nullptr;  // no count is kept for a line that goes
  FreeLineRecord(heap, next);
  return Storage::Done;
}

bool AdjustLeftColumn(EditorState& e) {
  const int16_t columns = e.windowColumns;
  if (e.cursorColumn > e.leftColumn + columns - 1) {
    e.leftColumn = int16_t(e.cursorColumn - columns + 1);
    return true;
  }
  if (e.cursorColumn < e.leftColumn) {
    e.leftColumn = e.cursorColumn;
    return true;
  }
  return false;
}

namespace {
int32_t LinesUpTo(const LineRecord* line) {
  int32_t n = 1;
  for (const LineRecord* l = line; l && l->prev; l = l->prev) ++n;
  return n;
}
}  // namespace

int16_t LineNumberOf(const LineRecord* line) { return int16_t(LinesUpTo(line)); }

void KeepLineNumber(EditorState& e, int32_t number) {
  e.countedLine = e.currentLine;
  e.countedNumber = number;
}

void LineNumberMoved(EditorState& e, const LineRecord* from, int32_t by) {
  if (from != nullptr && e.countedLine == from)
    KeepLineNumber(e, e.countedNumber + by);
  else
    e.countedLine = nullptr;
}

int16_t CurrentLineNumber(EditorState& e) {
  if (e.currentLine == nullptr || e.countedLine != e.currentLine) KeepLineNumber(e, LinesUpTo(e.currentLine));
  return int16_t(e.countedNumber);
}

}  // namespace speller
