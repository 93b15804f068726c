// Line storage: cell lookup, growth, creation, joining and the horizontal
// window position.
#include "text/line_record.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "display/drawing.h"
#include "shell/error_box.h"
#include "shell/program.h"
#include "text/thai_chars.h"

namespace speller {

namespace {

// Block size for a byte index or a text length: the next multiple of 16
// above it.
int32_t BlockSizeAbove(int32_t n) { return 16 * ((n + 16) / 16); }

// Allocates a zero-filled block charged to the far heap; nullptr when the
// budget or the host refuses.
std::unique_ptr<uint8_t[]> NewBlock(Program& p, int32_t size) {
  if (!p.pc.heap().Reserve(size_t(size))) return nullptr;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size_t(size)]());
  if (!block) p.pc.heap().Release(size_t(size));
  return block;
}

}  // namespace

void LocateCell(Program& p, LineRecord& line, int16_t column) {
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
  p.editor.cursorByte = uint16_t(i + 1);
  line.width = uint16_t(j);
  if (column == 0) {
    p.editor.cursorColumn = int16_t(j);
    return;
  }
  if (column > j) p.editor.cursorByte = uint16_t(column + (i + 1) - j);
}

uint16_t CountCells(const LineRecord& line) {
  uint16_t n = 1;
  for (int32_t i = 0; line.text && i < line.capacity && line.text[i] != 0; ++i)
    if (IsSpacing(line.text[i])) ++n;
  return n;
}

int EnsureCapacity(Program& p, LineRecord& line, int32_t position) {
  if (position < 0) return 0;  // no byte index is negative
  if (position < line.capacity) return 1;
  if (position > kMaxLineBlock - 1 || position <= 0) return 0;
  const int32_t size = BlockSizeAbove(position);
  std::unique_ptr<uint8_t[]> block = NewBlock(p, size);
  if (!block) {
    ShowErrorBox(p, kNoMemory);
    return 0;
  }
  if (line.text) std::memcpy(block.get(), line.text.get(), line.capacity);
  p.pc.heap().Release(line.capacity);
  line.text = std::move(block);
  line.capacity = uint16_t(size);
  return 1;
}

LineRecord* NewLineRecord(Program& p, int32_t n) {
  if (n < 0 || n > kMaxLineBlock - 1) return nullptr;
  const int32_t size = BlockSizeAbove(n);
  LineRecord* line = nullptr;
  if (p.pc.heap().Reserve(sizeof(LineRecord))) {
    line = new (std::nothrow) LineRecord;
    if (!line) p.pc.heap().Release(sizeof(LineRecord));
  }
  std::unique_ptr<uint8_t[]> block = line ? NewBlock(p, size) : nullptr;
  if (!block) {
    if (line) {
      delete line;
      p.pc.heap().Release(sizeof(LineRecord));
    }
    ShowErrorBox(p, kNoMemory);
    return nullptr;
  }
  line->text = std::move(block);
  line->capacity = uint16_t(size);
  line->flags = 0;
  return line;
}

void FreeLineRecord(Program& p, LineRecord* line) {
  if (!line) return;
  p.pc.heap().Release(line->capacity);
  p.pc.heap().Release(sizeof(LineRecord));
  delete line;
}

int JoinNextLine(Program& p) {
  LineRecord* cur = p.editor.currentLine;
  LineRecord* next = cur ? cur->next : nullptr;
  if (!next) return 1;
  LocateCell(p, *next, 0);
  const int32_t a = p.editor.cursorByte;  // length of the next text plus 1
  LocateCell(p, *cur, 0);          // the cursor goes to the join point
  const int32_t b = a + p.editor.cursorByte;
  if (b > kMaxLineBlock - 1) {
    SaveScreenBand(p, 150, 45);
    ShowErrorBox(p, kLineTooLong);
    RestoreScreenBand(p);
    return 0;
  }
  if (!EnsureCapacity(p, *cur, b)) return 0;
  std::memcpy(cur->text.get() + (p.editor.cursorByte - 1), next->text.get(), size_t(a - 1));
  cur->text[p.editor.cursorByte - 1 + a - 1] = 0;
  cur->flags = next->flags;
  cur->next = next->next;
  if (cur->next) cur->next->prev = cur;
  FreeLineRecord(p, next);
  return 1;
}

int AdjustLeftColumn(Program& p) {
  EditorState& e = p.editor;
  const int16_t columns = p.profile.windowColumns;
  if (e.cursorColumn > e.leftColumn + columns - 1) {
    e.leftColumn = int16_t(e.cursorColumn - columns + 1);
    return 1;
  }
  if (e.cursorColumn < e.leftColumn) {
    e.leftColumn = e.cursorColumn;
    return 1;
  }
  return 0;
}

}  // namespace speller
