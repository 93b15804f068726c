// Typing and the editing operations on the document's lines.
#include "text/editing.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/far_heap.h"
#include "text/cursor_movement.h"
#include "text/line_record.h"
#include "text/mark_rules.h"
#include "text/saved_line.h"
#include "text/thai_chars.h"

namespace speller {

namespace {

// Removes n bytes at index at, moving the rest of the block (terminator and
// trailing zeros) left and zeroing the block's last n bytes.
void RemoveBytes(LineRecord& line, int32_t at, int32_t n) {
  uint8_t* t = line.text.get();
  const int32_t cap = line.capacity;
  if (n <= 0 || at < 0 || at + n > cap) return;
  std::memmove(t + at, t + at + n, size_t(cap - at - n));
  std::memset(t + cap - n, 0, size_t(n));
}

// Moves the cursor one line down after a break, scrolling at the last row.
void StepToNextLine(EditorState& e) {
  ++e.lineNumber;
  LineNumberMoved(e, std::exchange(e.currentLine, e.currentLine->next), 1);
  if (e.cursorRow >= e.windowRows)
    e.topLine = e.topLine->next;
  else
    ++e.cursorRow;
}

EditOutcome StorageOutcome(Storage s) {
  switch (s) {
    case Storage::Done: return EditOutcome::Done;
    case Storage::TooLong: return EditOutcome::LineTooLong;
    case Storage::NoMemory: return EditOutcome::NoMemory;
  }
  return EditOutcome::Done;
}

}  // namespace

EditOutcome InsertChar(EditorState& e, FarHeap& heap, uint8_t b) {
  if (e.cursorColumn >= kMaxCursorColumn) return EditOutcome::Done;
  LineRecord& line = *e.currentLine;
  LocateCell(e, line, e.cursorColumn);
  const bool beyond = e.cursorColumn > int16_t(line.width);
  // The old terminator's index, where padding starts.
  const int32_t s = beyond ? e.cursorByte - 1 - (e.cursorColumn - line.width) : 0;
  // A vowel typed under a tone takes the tone's place before the tone is
  // entered again after it; a refusal for room must put the tone back.
  uint8_t swappedTone = 0;
  if (!beyond && b >= 0xA0 && e.cursorByte > 1) {
    uint8_t* t = line.text.get();
    const int32_t pi = e.cursorByte - 2;  // the last byte of the cell left of the cursor
    switch (PlaceMark(b, t[pi], pi > 0 ? t[pi - 1] : -1)) {
      case MarkPlacement::Enter:
        break;
      case MarkPlacement::ReplacePrevious:
        t[pi] = b;
        return EditOutcome::Done;
      case MarkPlacement::ReplaceUnderTone:
        t[pi - 1] = b;
        return EditOutcome::Done;
      case MarkPlacement::SwapUnderTone:
        swappedTone = t[pi];
        t[pi] = b;
        b = swappedTone;
        break;
      case MarkPlacement::Refuse:
        return EditOutcome::Refused;
    }
  }
  auto refuse = [&](Storage why) {
    if (swappedTone) line.text[e.cursorByte - 2] = swappedTone;
    // Past the line limit a key is refused without a sign.
    return why == Storage::NoMemory ? EditOutcome::NoMemory : EditOutcome::Done;
  };
  if (IsNonSpacingMark(b) && e.cursorByte == 1) return EditOutcome::Done;  // no line starts with a mark
  const bool overwrite = !e.insertMode;
  if (e.cursorByte >= line.capacity) {
    // Index cursorByte must fit too: it keeps the terminator.
    const Storage grown = EnsureCapacity(heap, line, e.cursorByte);
    if (grown != Storage::Done) return refuse(grown);
  } else if (!overwrite || !IsSpacing(b)) {
    if (line.text[line.capacity - 2] != 0) {
      const Storage grown = EnsureCapacity(heap, line, line.capacity);
      if (grown != Storage::Done) return refuse(grown);
    }
    uint8_t* t = line.text.get();
    const int32_t from = e.cursorByte - 1;
    std::memmove(t + from + 1, t + from, size_t(line.capacity - 2 - from + 1));
  }
  uint8_t* t = line.text.get();
  t[e.cursorByte - 1] = b;
  if (overwrite) {
    // The overwritten cell's marks go with it.
    int32_t k = e.cursorByte;
    while (k < line.capacity && t[k] != 0 && !IsSpacing(t[k])) ++k;
    RemoveBytes(line, e.cursorByte, k - e.cursorByte);
  }
  if (beyond) std::memset(t + s, 0x20, size_t(e.cursorByte - 1 - s));
  ++e.cursorByte;
  if (IsSpacing(b)) ++e.cursorColumn;
  AdjustLeftColumn(e);
  return EditOutcome::Done;
}

EditOutcome Backspace(EditorState& e, FarHeap& heap) {
  if (e.cursorColumn == 1) {
    if (e.currentLine->prev) {
      LineNumberMoved(e, std::exchange(e.currentLine, e.currentLine->prev), -1);
      const bool scrolled = e.cursorRow <= 1;
      if (scrolled)
        e.topLine = e.topLine->prev;
      else
        --e.cursorRow;
      const Storage joined = JoinNextLine(e, heap);
      if (joined == Storage::Done) {
        --e.lineNumber;
      } else {
        // Back where the cursor came from, undoing exactly the step up, so
        // the window shows what it showed.
        e.cursorColumn = 1;
        LineNumberMoved(e, std::exchange(e.currentLine, e.currentLine->next), 1);
        if (scrolled)
          e.topLine = e.topLine->next;
        else
          ++e.cursorRow;
        AdjustLeftColumn(e);
        return StorageOutcome(joined);
      }
    }
  } else {
    LineRecord& line = *e.currentLine;
    LocateCell(e, line, e.cursorColumn);
    if (line.width < e.cursorColumn) {
      --e.cursorColumn;  // past the end of the text: only the cursor moves
    } else {
      const int32_t i = e.cursorByte - 2;
      if (IsSpacing(line.text[i])) --e.cursorColumn;
      RemoveBytes(line, i, 1);
    }
  }
  AdjustLeftColumn(e);
  e.modified = true;
  return EditOutcome::Done;
}

EditOutcome DeleteChar(EditorState& e, FarHeap& heap) {
  LineRecord& line = *e.currentLine;
  EditOutcome outcome = EditOutcome::Done;
  if (e.cursorColumn == CountCells(line)) {
    outcome = StorageOutcome(JoinNextLine(e, heap));  // a refusal leaves both lines as they were
  } else {
    LocateCell(e, line, e.cursorColumn);
    if (line.width == e.cursorColumn) {
      const uint8_t* t = line.text.get();
      int32_t m = 0;
      while (e.cursorByte + m < line.capacity && IsNonSpacingMark(t[e.cursorByte + m])) ++m;
      RemoveBytes(line, e.cursorByte - 1, m + 1);
    }
  }
  AdjustLeftColumn(e);
  e.modified = true;
  return outcome;
}

EditOutcome BreakLine(EditorState& e, FarHeap& heap, BreakKind kind) {
  LineRecord* cur = e.currentLine;
  LocateCell(e, *cur, e.cursorColumn);
  const int32_t n = e.cursorByte < cur->capacity ? cur->capacity - e.cursorByte : 0;
  LineRecord* added = NewLineRecord(heap, n);
  if (!added) return EditOutcome::NoMemory;
  if (e.insertMode) {
    added->prev = cur;
    added->next = cur->next;
    if (cur->next) cur->next->prev = added;
    cur->next = added;
    if (n > 0) {
      std::memcpy(added->text.get(), cur->text.get() + e.cursorByte - 1, size_t(n));
      std::memset(cur->text.get() + e.cursorByte - 1, 0, size_t(n));
    }
    e.modified = true;
  } else if (cur->next) {
    FreeLineRecord(heap, added);  // overwrite mode only moves on to the next line
  } else {
    cur->next = added;
    added->prev = cur;
    e.modified = true;
  }
  StepToNextLine(e);
  e.leftColumn = 1;
  LineRecord* now = e.currentLine;
  const uint8_t before = cur->flags, nowBefore = now->flags;
  now->flags = cur->flags;
  if (kind == BreakKind::Hard)
    cur->flags = uint8_t(cur->flags & ~kSoftEnd);
  else
    cur->flags = uint8_t(cur->flags | kSoftEnd);
  // A changed line end is a change of the document: it is saved.
  if (cur->flags != before || now->flags != nowBefore) e.modified = true;
  e.cursorColumn = 1;
  e.cursorByte = 1;
  return EditOutcome::Done;
}

EditOutcome DeleteLine(EditorState& e, FarHeap& heap, SavedLine& kept) {
  LineRecord* cur = e.currentLine;
  if (kept.block) heap.Release(size_t(kept.length) + 1);
  kept.block.reset();
  kept.length = 0;
  const size_t size = size_t(cur->capacity) + 1;
  std::unique_ptr<uint8_t[]> block;
  if (heap.Reserve(size)) {
    block.reset(new (std::nothrow) uint8_t[size]());
    if (!block) heap.Release(size);
  }
  // Without a copy the line would be lost for Ctrl-U: it stays.
  if (!block) return EditOutcome::NoMemory;
  std::memcpy(block.get(), cur->text.get(), cur->capacity);
  kept.block = std::move(block);
  kept.length = cur->capacity;
  kept.flags = cur->flags;
  if (LineRecord* next = cur->next) {
    if (cur->prev) cur->prev->next = next;
    next->prev = cur->prev;
    if (e.topLine == cur) e.topLine = next;
    e.currentLine = next;  // the line below moves up under the cursor
    LineNumberMoved(e, cur, 0);
    FreeLineRecord(heap, cur);
  } else {
    // The last line is never removed: it keeps one space.
    std::memset(cur->text.get(), 0, cur->capacity);
    cur->text[0] = 0x20;
    e.cursorColumn = 1;
  }
  AdjustLeftColumn(e);
  e.modified = true;
  return EditOutcome::Done;
}

namespace {

// The block comes back with the size it had: no larger, so it stays within
// the line limit however often it goes round.
LineRecord* KeptLineRecord(FarHeap& heap, const SavedLine& kept) {
  return NewLineRecord(heap, int32_t(kept.length) - 16);
}

void FillFromKept(EditorState& e, FarHeap& heap, SavedLine& kept, LineRecord* added) {
  std::memcpy(added->text.get(), kept.block.get(), std::min<size_t>(added->capacity, kept.length));
  added->text[added->capacity - 1] = 0;
  added->flags = kept.flags;
  heap.Release(size_t(kept.length) + 1);
  kept.block.reset();
  kept.length = 0;
  e.leftColumn = 1;
  AdjustLeftColumn(e);  // the kept column must stay inside the window
  e.modified = true;
}

}  // namespace

EditOutcome RestoreLineAtTop(EditorState& e, FarHeap& heap, SavedLine& kept) {
  if (kept.length == 0 || !kept.block) return EditOutcome::Done;
  LineRecord* added = KeptLineRecord(heap, kept);
  if (!added) return EditOutcome::NoMemory;
  LineRecord* cur = e.currentLine;
  added->prev = cur->prev;
  if (cur->prev) cur->prev->next = added;
  added->next = cur;
  cur->prev = added;
  e.topLine = e.currentLine = added;
  LineNumberMoved(e, cur, 0);  // the line put back takes the number of the one it comes before
  FillFromKept(e, heap, kept, added);
  return EditOutcome::Done;
}

EditOutcome RestoreLineBelow(EditorState& e, FarHeap& heap, SavedLine& kept) {
  if (kept.length == 0 || !kept.block) return EditOutcome::Done;
  LineRecord* added = KeptLineRecord(heap, kept);
  if (!added) return EditOutcome::NoMemory;
  LineRecord* cur = e.currentLine;
  added->prev = cur;
  added->next = cur->next;
  if (cur->next) cur->next->prev = added;
  cur->next = added;
  StepToNextLine(e);
  FillFromKept(e, heap, kept, added);
  return EditOutcome::Done;
}

}  // namespace speller
