// Line storage: cell lookup, growth, creation, joining and the horizontal
// window position.
#include "text/line_record.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SPELLER_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define SPELLER_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define SPELLER_POISON(p, n) ((void)(p), (void)(n))
#define SPELLER_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "platform/far_heap.h"
#include "text/thai_chars.h"

namespace speller {

namespace {

// LineBlock size for a byte index or a text length: the next multiple of 16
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

// A block of a LineArena: this header, then records and text blocks one
// after another. Blocks are aligned to their size, so the block of anything
// cut from it is found from its address.
struct alignas(16) LineBlock {
  static constexpr size_t kSize = 64 * 1024;
  // Under the address sanitizer each piece is followed by bytes that may not
  // be touched, so a read past a text block is caught as it is on the heap.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr size_t kGap = 16;
#else
  static constexpr size_t kGap = 0;
#endif
  uint32_t live = 0;  // pieces not yet freed, plus one while an arena cuts from it
  uint32_t used = 0;  // bytes given out from the block's start, header included

  static LineBlock* New() {
    void* memory = ::operator new(kSize, std::align_val_t(kSize), std::nothrow);
    if (!memory) return nullptr;
    LineBlock* b = new (memory) LineBlock;
    b->used = uint32_t((sizeof(LineBlock) + 15) / 16 * 16);
    SPELLER_POISON(static_cast<std::byte*>(memory) + b->used, kSize - b->used);
    return b;
  }
  static LineBlock* Of(const void* piece) {
    return reinterpret_cast<LineBlock*>(reinterpret_cast<uintptr_t>(piece) & ~uintptr_t(kSize - 1));
  }
  // size bytes, 16-aligned, or nullptr when the block has no room left.
  void* Cut(size_t size) {
    const size_t at = used, room = (size + 15) / 16 * 16 + kGap;
    if (at + room > kSize) return nullptr;
    used = uint32_t(at + room);
    ++live;
    std::byte* piece = reinterpret_cast<std::byte*>(this) + at;
    SPELLER_UNPOISON(piece, size);
    return piece;
  }
  static void Drop(LineBlock* b) {
    if (--b->live != 0) return;
    SPELLER_UNPOISON(b, kSize);
    b->~LineBlock();
    ::operator delete(static_cast<void*>(b), std::align_val_t(kSize));
  }
  // A piece freed: nothing may touch it any more.
  static void Free(void* piece, size_t size) {
    SPELLER_POISON(piece, size);
    Drop(Of(piece));
  }
};

namespace {

// Gives back a line's text block, wherever it was cut from.
void FreeText(LineRecord& line) {
  if (line.storage & kTextInLineBlock) {
    LineBlock::Free(line.text.release(), line.capacity);
    line.storage = uint8_t(line.storage & ~kTextInLineBlock);
  } else {
    line.text.reset();
  }
}

}  // namespace

LineArena::~LineArena() {
  if (open_) LineBlock::Drop(open_);
}

LineRecord* LineArena::NewLine(int32_t capacity, std::span<const uint8_t> initial) {
  if (capacity <= 0 || capacity > kMaxLineBlock || initial.size() >= size_t(capacity)) return nullptr;
  // Charged as NewLineRecord charges: the record, then its block.
  if (!heap_.Reserve(kLineRecordCharge)) return nullptr;
  if (!heap_.Reserve(size_t(capacity))) {
    heap_.Release(kLineRecordCharge);
    return nullptr;
  }
  const size_t size = sizeof(LineRecord) + size_t(capacity);
  void* piece = open_ ? open_->Cut(size) : nullptr;
  if (!piece) {
    LineBlock* fresh = LineBlock::New();
    if (fresh) {
      if (open_) LineBlock::Drop(open_);
      open_ = fresh;
      open_->live = 1;  // the arena's own hold
      piece = open_->Cut(size);
    }
  }
  if (!piece) {
    heap_.Release(size_t(capacity));
    heap_.Release(kLineRecordCharge);
    return nullptr;
  }
  // One piece holds the record and its text; the block counts the two apart
  // so that each can go on its own.
  ++open_->live;
  LineRecord* line = new (piece) LineRecord;
  uint8_t* text = static_cast<uint8_t*>(piece) + sizeof(LineRecord);
  if (!initial.empty()) std::memcpy(text, initial.data(), initial.size());
  std::memset(text + initial.size(), 0, size_t(capacity) - initial.size());
  line->text.reset(text);
  line->storage = kRecordInLineBlock | kTextInLineBlock;
  line->capacity = uint16_t(capacity);
  return line;
}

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
  FreeText(line);
  line.text = std::move(block);
  line.capacity = uint16_t(size);
  return Storage::Done;
}

LineRecord* NewLineRecord(FarHeap& heap, int32_t n) {
  if (n < 0 || n > kMaxLineBlock - 1) return nullptr;
  const int32_t size = BlockSizeAbove(n);
  LineRecord* line = nullptr;
  if (heap.Reserve(kLineRecordCharge)) {
    line = new (std::nothrow) LineRecord;
    if (!line) heap.Release(kLineRecordCharge);
  }
  std::unique_ptr<uint8_t[]> block = line ? NewBlock(heap, size) : nullptr;
  if (!block) {
    if (line) {
      delete line;
      heap.Release(kLineRecordCharge);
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
  heap.Release(kLineRecordCharge);
  FreeText(*line);
  if (line->storage & kRecordInLineBlock) {
    line->~LineRecord();
    LineBlock::Free(line, sizeof(LineRecord));
  } else {
    delete line;
  }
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
