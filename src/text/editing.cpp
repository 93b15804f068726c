// Typing and the editing commands. Every command but InsertChar hides the
// cursor bar first, redraws the current line and shows the bar at the end;
// the other window rows are left to the idle redraw.
#include "text/editing.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "shell/beep.h"
#include "shell/error_box.h"
#include "shell/idle_work.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "text/current_line.h"
#include "text/cursor_movement.h"
#include "text/line_record.h"
#include "text/thai_chars.h"

namespace speller {

namespace {

// The low tone of a refused mark.
void RefusalTone(Program& p) { Beep(p, 75, 220); }

// Removes n bytes at index at, moving the rest of the block (terminator and
// trailing zeros) left and zeroing the block's last n bytes.
void RemoveBytes(LineRecord& line, int32_t at, int32_t n) {
  uint8_t* t = line.text.get();
  const int32_t cap = line.capacity;
  if (n <= 0 || at < 0 || at + n > cap) return;
  std::memmove(t + at, t + at + n, size_t(cap - at - n));
  std::memset(t + cap - n, 0, size_t(n));
}

void EndCommand(Program& p) {
  DrawCurrentLine(p);
  SetCursorShown(p, 1);
}

// Moves the cursor one line down after a break, scrolling at the last row.
void StepToNextLine(Program& p) {
  EditorState& e = p.editor;
  ++e.lineNumber;
  e.currentLine = e.currentLine->next;
  if (e.cursorRow >= p.profile.windowRows)
    e.topLine = e.topLine->next;
  else
    ++e.cursorRow;
}

}  // namespace

uint8_t PlaceMark(Program& p, uint8_t b) {
  uint8_t* t = p.editor.currentLine->text.get();
  const int32_t pi = p.editor.cursorByte - 2;  // the last byte of the cell left of the cursor
  const uint8_t prev = t[pi];
  const bool hasQ = pi > 0;
  const uint8_t q = hasQ ? t[pi - 1] : 0;
  if (IsAboveVowel(b)) {
    if (IsAboveVowel(prev)) {
      t[pi] = b;
      return 0;
    }
    if (IsTrailingVowel(prev)) {
      RefusalTone(p);
      return 0;
    }
    if (IsToneMark(prev) && hasQ && IsSpacing(q)) {
      t[pi] = b;  // the vowel goes under the tone: consonant, vowel, tone
      return prev;
    }
    if (IsToneMark(prev) && hasQ && IsAboveVowel(q)) {
      t[pi - 1] = b;
      return 0;
    }
    return b;
  }
  if (IsBelowVowel(b)) {
    if (IsBelowVowel(prev)) {
      t[pi] = b;
      return 0;
    }
    if (IsTrailingVowel(prev)) {
      RefusalTone(p);
      return 0;
    }
    return b;
  }
  if (IsAboveSign(b)) {
    if (IsTrailingVowel(prev)) {
      RefusalTone(p);
      return 0;
    }
    if (IsAboveSign(prev)) {
      t[pi] = b;
      return 0;
    }
  }
  return b;
}

void InsertChar(Program& p, uint8_t b) {
  EditorState& e = p.editor;
  if (e.cursorColumn >= kMaxCursorColumn) return;
  LineRecord& line = *e.currentLine;
  LocateCell(p, line, e.cursorColumn);
  const bool beyond = e.cursorColumn > int16_t(line.width);
  // The old terminator's index, where padding starts.
  const int32_t s = beyond ? p.editor.cursorByte - 1 - (e.cursorColumn - line.width) : 0;
  // A vowel typed under a tone takes the tone's place before the tone is
  // entered again after it; a refusal for room must put the tone back.
  uint8_t swappedTone = 0;
  if (!beyond && b >= 0xA0 && p.editor.cursorByte > 1) {
    const uint8_t r = PlaceMark(p, b);
    if (r == 0) return;
    if (r != b) swappedTone = r;
    b = r;
  }
  auto refuse = [&] {
    if (swappedTone) line.text[p.editor.cursorByte - 2] = swappedTone;
  };
  if (IsNonSpacingMark(b) && p.editor.cursorByte == 1) return;  // no line starts with a mark
  const bool overwrite = e.insertMode == 0;
  if (p.editor.cursorByte >= line.capacity) {
    // Index cursorByte must fit too: it keeps the terminator.
    if (!EnsureCapacity(p, line, p.editor.cursorByte)) return refuse();
  } else if (!overwrite || !IsSpacing(b)) {
    if (line.text[line.capacity - 2] != 0 && !EnsureCapacity(p, line, line.capacity))
      return refuse();
    uint8_t* t = line.text.get();
    const int32_t from = p.editor.cursorByte - 1;
    std::memmove(t + from + 1, t + from, size_t(line.capacity - 2 - from + 1));
  }
  uint8_t* t = line.text.get();
  t[p.editor.cursorByte - 1] = b;
  if (overwrite) {
    // The overwritten cell's marks go with it.
    int32_t k = p.editor.cursorByte;
    while (k < line.capacity && t[k] != 0 && !IsSpacing(t[k])) ++k;
    RemoveBytes(line, p.editor.cursorByte, k - p.editor.cursorByte);
  }
  if (beyond) std::memset(t + s, 0x20, size_t(p.editor.cursorByte - 1 - s));
  ++p.editor.cursorByte;
  if (IsSpacing(b)) ++e.cursorColumn;
  AdjustLeftColumn(p);
}

void Backspace(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  if (e.cursorColumn == 1) {
    if (e.currentLine->prev) {
      e.currentLine = e.currentLine->prev;
      const bool scrolled = e.cursorRow <= 1;
      if (scrolled)
        e.topLine = e.topLine->prev;
      else
        --e.cursorRow;
      if (JoinNextLine(p)) {
        --e.lineNumber;
      } else {
        // Back where the cursor came from, undoing exactly the step up, so
        // the window shows what it showed.
        e.cursorColumn = 1;
        e.currentLine = e.currentLine->next;
        if (scrolled)
          e.topLine = e.topLine->next;
        else
          ++e.cursorRow;
        AdjustLeftColumn(p);
        EndCommand(p);  // the error box may have covered the line
        return;
      }
    }
  } else {
    LineRecord& line = *e.currentLine;
    LocateCell(p, line, e.cursorColumn);
    if (line.width < e.cursorColumn) {
      --e.cursorColumn;  // past the end of the text: only the cursor moves
    } else {
      const int32_t i = p.editor.cursorByte - 2;
      if (IsSpacing(line.text[i])) --e.cursorColumn;
      RemoveBytes(line, i, 1);
    }
  }
  AdjustLeftColumn(p);
  EndCommand(p);
  p.editor.modified = true;
}

void DeleteChar(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  LineRecord& line = *e.currentLine;
  if (e.cursorColumn == CountCells(line)) {
    JoinNextLine(p);  // a refusal leaves both lines as they were
  } else {
    LocateCell(p, line, e.cursorColumn);
    if (line.width == e.cursorColumn) {
      const uint8_t* t = line.text.get();
      int32_t m = 0;
      while (p.editor.cursorByte + m < line.capacity && IsNonSpacingMark(t[p.editor.cursorByte + m])) ++m;
      RemoveBytes(line, p.editor.cursorByte - 1, m + 1);
    }
  }
  AdjustLeftColumn(p);
  EndCommand(p);
  p.editor.modified = true;
}

void BreakLine(Program& p, BreakKind kind) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  LineRecord* cur = e.currentLine;
  LocateCell(p, *cur, e.cursorColumn);
  const int32_t n = p.editor.cursorByte < cur->capacity ? cur->capacity - p.editor.cursorByte : 0;
  LineRecord* added = NewLineRecord(p, n);
  if (!added) {
    EndCommand(p);
    return;
  }
  if (e.insertMode == 1) {
    added->prev = cur;
    added->next = cur->next;
    if (cur->next) cur->next->prev = added;
    cur->next = added;
    if (n > 0) {
      std::memcpy(added->text.get(), cur->text.get() + p.editor.cursorByte - 1, size_t(n));
      std::memset(cur->text.get() + p.editor.cursorByte - 1, 0, size_t(n));
    }
    p.editor.modified = true;
  } else if (cur->next) {
    FreeLineRecord(p, added);  // overwrite mode only moves on to the next line
  } else {
    cur->next = added;
    added->prev = cur;
    p.editor.modified = true;
  }
  StepToNextLine(p);
  e.leftColumn = 1;
  LineRecord* now = e.currentLine;
  const uint8_t before = cur->flags, nowBefore = now->flags;
  now->flags = cur->flags;
  if (kind == BreakKind::Hard)
    cur->flags = uint8_t(cur->flags & ~kSoftEnd);
  else
    cur->flags = uint8_t(cur->flags | kSoftEnd);
  // A changed line end is a change of the document: it is saved.
  if (cur->flags != before || now->flags != nowBefore) p.editor.modified = true;
  e.cursorColumn = 1;
  p.editor.cursorByte = 1;
  EndCommand(p);
}

void BreakLineHard(Program& p) { BreakLine(p, BreakKind::Hard); }
void BreakLineSoft(Program& p) { BreakLine(p, BreakKind::Soft); }

void DeleteLine(Program& p) {
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  LineRecord* cur = e.currentLine;
  SavedLine& kept = p.savedLine;
  if (kept.block) p.pc.heap().Release(size_t(kept.length) + 1);
  kept.block.reset();
  kept.length = 0;
  const size_t size = size_t(cur->capacity) + 1;
  std::unique_ptr<uint8_t[]> block;
  if (p.pc.heap().Reserve(size)) {
    block.reset(new (std::nothrow) uint8_t[size]());
    if (!block) p.pc.heap().Release(size);
  }
  if (!block) {
    // Without a copy the line would be lost for Ctrl-U: it stays.
    ShowErrorBox(p, kNoMemory);
    EndCommand(p);
    return;
  }
  std::memcpy(block.get(), cur->text.get(), cur->capacity);
  kept.block = std::move(block);
  kept.length = cur->capacity;
  kept.flags = cur->flags;
  if (LineRecord* next = cur->next) {
    if (cur->prev) cur->prev->next = next;
    next->prev = cur->prev;
    if (e.topLine == cur) e.topLine = next;
    e.currentLine = next;  // the line below moves up under the cursor
    FreeLineRecord(p, cur);
  } else {
    // The last line is never removed: it keeps one space.
    std::memset(cur->text.get(), 0, cur->capacity);
    cur->text[0] = 0x20;
    e.cursorColumn = 1;
  }
  AdjustLeftColumn(p);
  EndCommand(p);
  p.editor.modified = true;
}

void RestoreLine(Program& p) {
  SavedLine& kept = p.savedLine;
  if (kept.length == 0 || !kept.block) return;
  SetCursorShown(p, 0);
  EditorState& e = p.editor;
  // The block comes back with the size it had: no larger, so it stays
  // within the line limit however often it goes round.
  const int32_t n = int32_t(kept.length) - 16;
  LineRecord* added = nullptr;
  if (e.currentLine == e.topLine) {
    added = NewLineRecord(p, n);
    if (!added) {
      EndCommand(p);
      return;
    }
    LineRecord* cur = e.currentLine;
    added->prev = cur->prev;
    if (cur->prev) cur->prev->next = added;
    added->next = cur;
    cur->prev = added;
    e.topLine = e.currentLine = added;
  } else {
    CursorUp(p);
    added = NewLineRecord(p, n);
    if (!added) {
      EndCommand(p);
      return;
    }
    LineRecord* cur = e.currentLine;
    added->prev = cur;
    added->next = cur->next;
    if (cur->next) cur->next->prev = added;
    cur->next = added;
    StepToNextLine(p);
  }
  std::memcpy(added->text.get(), kept.block.get(),
              std::min<size_t>(added->capacity, kept.length));
  added->text[added->capacity - 1] = 0;
  added->flags = kept.flags;
  p.pc.heap().Release(size_t(kept.length) + 1);
  kept.block.reset();
  kept.length = 0;
  e.leftColumn = 1;
  AdjustLeftColumn(p);  // the kept column must stay inside the window
  p.editor.modified = true;
  EndCommand(p);
  RedrawWindowDeferred(p);
}

}  // namespace speller
