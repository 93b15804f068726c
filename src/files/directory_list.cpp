// The list of files that match a name which did not open: a page of names in
// a grid, chosen with the cursor keys.
#include <algorithm>
#include <cstring>
#include <vector>

#include "display/drawing.h"
#include "files/file_texts.h"
#include "files/load_document.h"
#include "files/text_file.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"

namespace speller {
namespace {

// One listed file; the far heap is charged as for a record with two links.
struct DirectoryEntry {
  char name[13];
};
constexpr size_t kEntryCost = 2 * 4 + 13;

constexpr uint8_t kPgUp = 0x49, kPgDn = 0x51, kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D;

// The page's geometry. VGA fills a page row by row (5 x 15), Hercules column
// by column (5 x 9).
struct Grid {
  bool rowMajor;
  int columns, rows;
  int PageSize() const { return columns * rows; }
};

struct Selection {
  int column = 1, row = 1;
};

// Where the last name of a page of `count` names stands.
struct PageEnd {
  int column, row;
};
PageEnd LastOnPage(const Grid& g, int count) {
  if (g.rowMajor) return {(count - 1) % g.columns + 1, (count - 1) / g.columns + 1};
  return {(count - 1) / g.rows + 1, (count - 1) % g.rows + 1};
}

int IndexOnPage(const Grid& g, const Selection& s) {
  return g.rowMajor ? g.columns * (s.row - 1) + s.column - 1 : g.rows * (s.column - 1) + s.row - 1;
}

// VGA: the last row that has a name in column c.
int LastRowOf(const PageEnd& end, int c) { return c <= end.column ? end.row : end.row - 1; }

void MoveVga(Selection& s, uint8_t scan, const PageEnd& end, const Grid& g) {
  switch (scan) {
    case kUp: s.row = s.row == 1 ? LastRowOf(end, s.column) : s.row - 1; break;
    case kDown: s.row = s.row + 1 > LastRowOf(end, s.column) ? 1 : s.row + 1; break;
    case kLeft:
      if (s.column > 1) --s.column;
      else s.column = s.row == end.row ? end.column : g.columns;
      break;
    case kRight:
      if (s.column == g.columns || (s.row == end.row && s.column == end.column)) s.column = 1;
      else ++s.column;
      break;
    default: break;
  }
}

// Hercules: the last row that has a name in column c.
int LastRowInColumn(const PageEnd& end, const Grid& g, int c) { return c == end.column ? end.row : g.rows; }

void MoveHercules(Selection& s, uint8_t scan, const PageEnd& end, const Grid& g) {
  switch (scan) {
    case kUp: s.row = s.row == 1 ? LastRowInColumn(end, g, s.column) : s.row - 1; break;
    case kDown: s.row = s.row >= LastRowInColumn(end, g, s.column) ? 1 : s.row + 1; break;
    case kLeft:
      s.column = s.column == 1 ? end.column : s.column - 1;
      s.row = std::min(s.row, LastRowInColumn(end, g, s.column));
      break;
    case kRight:
      s.column = s.column == end.column ? 1 : s.column + 1;
      s.row = std::min(s.row, LastRowInColumn(end, g, s.column));
      break;
    default: break;
  }
}

struct ListLayout {
  Grid grid;
  int16_t panelY, panelX, panelWidth, panelHeight;
  int16_t innerY, innerX, innerWidth, innerHeight;
  int16_t bandX, bandWidth;
  int16_t barWidth;
};
constexpr ListLayout kVgaList{{true, 5, 15}, 130, 32, 576, 335, 139, 43, 554, 317, 80, 480, 12};
constexpr ListLayout kHerculesList{{false, 5, 9}, 120, 16, 688, 215, 129, 27, 666, 197, 110, 500, 14};

int16_t NameY(const Program& p, int row) { return int16_t(p.vga() ? 20 * row + 126 : 20 * row + 116); }
int16_t NameCol(const Program& p, int column) { return int16_t(p.vga() ? 14 * column - 8 : 16 * column - 9); }
int16_t BarCol(const Program& p, int column) { return int16_t(p.vga() ? 14 * column - 8 : 16 * column - 10); }

void InvertSelection(Program& p, const ListLayout& l, const Selection& s) {
  InvertCells(p, NameY(p, s.row), BarCol(p, s.column), l.barWidth);
}

// Draws the page that starts at `first`; the number of names on it.
int DrawPage(Program& p, const ListLayout& l, const std::vector<DirectoryEntry>& entries, size_t first) {
  const int count = int(std::min(entries.size() - first, size_t(l.grid.PageSize())));
  for (int k = 0; k < count; ++k) {
    Selection at;
    if (l.grid.rowMajor) {
      at.row = k / l.grid.columns + 1;
      at.column = k % l.grid.columns + 1;
    } else {
      at.column = k / l.grid.rows + 1;
      at.row = k % l.grid.rows + 1;
    }
    // Plain in both builds: only the selection bar shows a name reversed.
    DrawText(p, NameY(p, at.row), NameCol(p, at.column), 0, TisText(entries[first + size_t(k)].name));
  }
  return count;
}

// Every match, as far as memory allows.
std::vector<DirectoryEntry> CollectEntries(Program& p, FindData& found) {
  std::vector<DirectoryEntry> entries;
  Dos& dos = p.pc.dos();
  do {
    if (!p.pc.heap().Reserve(kEntryCost)) break;
    DirectoryEntry e{};
    std::memcpy(e.name, found.name, sizeof e.name);
    e.name[12] = '\0';
    entries.push_back(e);
  } while (dos.FindNext(found) == 0);
  while (dos.FindNext(found) == 0) {
  }  // a search cut short by memory is ended too
  return entries;
}

// The directory part: everything up to and including the last '\' or ':'.
void CutToDirectory(FileNameBuffer& name) {
  size_t keep = 0;
  for (size_t i = 0; i < name.size() && name[i]; ++i)
    if (name[i] == '\\' || name[i] == ':') keep = i + 1;
  std::fill(name.begin() + std::ptrdiff_t(keep), name.end(), '\0');
}

}  // namespace

int ShowDirectoryList(Program& p, FileNameBuffer& name) {
  const ListLayout& l = p.vga() ? kVgaList : kHerculesList;
  name.back() = '\0';
  size_t length = strnlen(name.data(), name.size());
  if (length > 0 && (name[length - 1] == '\\' || name[length - 1] == ':') && length + 3 < name.size()) {
    std::memcpy(name.data() + length, "*.*", 4);
    length += 3;
  }
  for (size_t i = 0; i < length; ++i)
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = char(name[i] - 'a' + 'A');
  DrawingSettings& s = p.display.settings;
  if (p.vga()) s.textBackground = 2;
  Dos& dos = p.pc.dos();
  FindData found;
  if (dos.FindFirst(name.data(), 0, found) != 0) return -1;
  CutToDirectory(name);
  FillRect(p, 112, l.bandX, l.bandWidth, 32, 2);
  FillRect(p, l.panelY, l.panelX, l.panelWidth, l.panelHeight, 3);
  FillRect(p, l.innerY, l.innerX, l.innerWidth, l.innerHeight, 0);
  std::vector<DirectoryEntry> entries = CollectEntries(p, found);
  const size_t charged = entries.size() * kEntryCost;
  int result = 0;
  if (!entries.empty()) {
    size_t first = 0;
    int count = DrawPage(p, l, entries, first);
    Selection sel;
    InvertSelection(p, l, sel);
    uint8_t key = 0;
    for (;;) {
      while (!BiosKeyWaiting(p)) {
      }
      const uint16_t k = BiosReadKey(p);
      key = uint8_t(k & 0xFF);
      if (key == kEscKey || key == kEnterKey) break;
      const uint8_t scan = uint8_t(k >> 8);
      if (key != 0 && key != 0xE0) continue;
      size_t page = first;
      if (scan == kPgUp && first > 0) page = first - size_t(l.grid.PageSize());
      if (scan == kPgDn && first + size_t(count) < entries.size()) page = first + size_t(count);
      if (page != first) {
        first = page;
        FillRect(p, l.innerY, l.innerX, l.innerWidth, l.innerHeight, 0);
        count = DrawPage(p, l, entries, first);
        sel = Selection{};
        InvertSelection(p, l, sel);
        continue;
      }
      InvertSelection(p, l, sel);
      const PageEnd end = LastOnPage(l.grid, count);
      if (p.vga())
        MoveVga(sel, scan, end, l.grid);
      else
        MoveHercules(sel, scan, end, l.grid);
      InvertSelection(p, l, sel);
    }
    FillRect(p, l.innerY, l.innerX, l.innerWidth, l.innerHeight, 0);
    FillRect(p, l.panelY, l.panelX, l.panelWidth, l.panelHeight, 2);
    if (key == kEnterKey) {
      const int index = std::min(IndexOnPage(l.grid, sel), count - 1);
      const char* chosen = entries[first + size_t(index)].name;
      length = strnlen(name.data(), name.size());
      const size_t n = std::min(strlen(chosen), name.size() - 1 - length);
      std::memcpy(name.data() + length, chosen, n);
      length += n;
      const char* shown = name.data() + (length > 28 ? length - 28 : 0);
      if (p.vga()) {
        s.textBackground = 0;
        FillRect(p, 82, 307, 237, 20, 0);
        DrawTextBold(p, 82, 39, 0, TisText(shown));
        s.textBackground = 2;
      } else {
        FillRect(p, 82, 349, 246, 20, 1);
        DrawTextBold(p, 82, 45, 1, TisText(shown));
      }
      const int handle = dos.Open(name.data(), Dos::Access::Read);
      if (handle > 0) {
        SetDocumentName(p, name.data());
        result = handle;
      }
    }
  }
  p.pc.heap().Release(charged);
  return result;
}

}  // namespace speller
