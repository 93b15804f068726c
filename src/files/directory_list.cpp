// The list of files that match a name which did not open: a page of names in
// a grid, chosen with the cursor keys.
#include <algorithm>
#include <cstring>
#include <vector>

#include "files/file_keys.h"
#include "files/load_document.h"
#include "files/document_name.h"
#include "console/keyboard_input.h"
#include "console/console.h"
#include "text/tis.h"

namespace speller {
namespace {

// One listed file; the far heap is charged as for a record with two links.
struct DirectoryEntry {
  char name[13];
};
constexpr size_t kEntryCost = 2 * 4 + 13;

constexpr uint8_t kPgUp = 0x49, kPgDn = 0x51, kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D;

using Grid = FileListLayout;

int PageSize(const Grid& g) { return g.columns * g.rows; }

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

// Filled row by row: the last row that has a name in column c.
int LastRowOf(const PageEnd& end, int c) { return c <= end.column ? end.row : end.row - 1; }

void MoveRowByRow(Selection& s, uint8_t scan, const PageEnd& end, const Grid& g) {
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

// Filled column by column: the last row that has a name in column c.
int LastRowInColumn(const PageEnd& end, const Grid& g, int c) { return c == end.column ? end.row : g.rows; }

void MoveColumnByColumn(Selection& s, uint8_t scan, const PageEnd& end, const Grid& g) {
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

int16_t NameY(const Grid& g, int row) { return int16_t(g.rowStep * row + g.rowBase); }
int16_t NameCol(const Grid& g, int column) { return int16_t(g.columnStep * column + g.nameBase); }
int16_t BarCol(const Grid& g, int column) { return int16_t(g.columnStep * column + g.barBase); }

void InvertSelection(Display& d, const Grid& l, const Selection& s) {
  d.InvertCells(NameY(l, s.row), BarCol(l, s.column), l.barWidth);
}

// Draws the page that starts at `first`; the number of names on it.
int DrawPage(Display& d, const Grid& l, const std::vector<DirectoryEntry>& entries, size_t first) {
  const int count = int(std::min(entries.size() - first, size_t(PageSize(l))));
  for (int k = 0; k < count; ++k) {
    Selection at;
    if (l.rowMajor) {
      at.row = k / l.columns + 1;
      at.column = k % l.columns + 1;
    } else {
      at.column = k / l.rows + 1;
      at.row = k % l.rows + 1;
    }
    // Plain: only the selection bar shows a name reversed.
    d.DrawText(NameY(l, at.row), NameCol(l, at.column), 0, Tis(entries[first + size_t(k)].name));
  }
  return count;
}

// Every match, as far as memory allows.
std::vector<DirectoryEntry> CollectEntries(Pc& pc, FindData& found) {
  std::vector<DirectoryEntry> entries;
  Dos& dos = pc.dos();
  do {
    if (!pc.heap().Reserve(kEntryCost)) break;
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

int ShowDirectoryList(Console& c, FileNameBuffer& name) {
  Display& d = c.display;
  const Grid& l = d.profile.fileList;
  name.back() = '\0';
  size_t length = strnlen(name.data(), name.size());
  if (length > 0 && (name[length - 1] == '\\' || name[length - 1] == ':') && length + 3 < name.size()) {
    std::memcpy(name.data() + length, "*.*", 4);
    length += 3;
  }
  for (size_t i = 0; i < length; ++i)
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = char(name[i] - 'a' + 'A');
  d.settings.textBackground = 2;
  Dos& dos = c.pc.dos();
  FindData found;
  if (dos.FindFirst(name.data(), 0, found) != 0) return -1;
  CutToDirectory(name);
  d.FillRect(112, l.bandX, l.bandWidth, 32, 2);
  d.FillRect(l.panel.y, l.panel.x, l.panel.width, l.panel.height, 3);
  d.FillRect(l.inner.y, l.inner.x, l.inner.width, l.inner.height, 0);
  std::vector<DirectoryEntry> entries = CollectEntries(c.pc, found);
  const size_t charged = entries.size() * kEntryCost;
  int result = 0;
  if (!entries.empty()) {
    size_t first = 0;
    int count = DrawPage(d, l, entries, first);
    Selection sel;
    InvertSelection(d, l, sel);
    uint8_t key = 0;
    for (;;) {
      while (!BiosKeyWaiting(c) && !Closing(c)) {
      }
      // A close leaves the list as Esc does.
      const uint16_t k = Closing(c) ? kEscKey : BiosReadKey(c);
      key = uint8_t(k & 0xFF);
      if (key == kEscKey || key == kEnterKey) break;
      const uint8_t scan = uint8_t(k >> 8);
      if (key != 0 && key != 0xE0) continue;
      size_t page = first;
      if (scan == kPgUp && first > 0) page = first - size_t(PageSize(l));
      if (scan == kPgDn && first + size_t(count) < entries.size()) page = first + size_t(count);
      if (page != first) {
        first = page;
        d.FillRect(l.inner.y, l.inner.x, l.inner.width, l.inner.height, 0);
        count = DrawPage(d, l, entries, first);
        sel = Selection{};
        InvertSelection(d, l, sel);
        continue;
      }
      InvertSelection(d, l, sel);
      const PageEnd end = LastOnPage(l, count);
      if (l.rowMajor)
        MoveRowByRow(sel, scan, end, l);
      else
        MoveColumnByColumn(sel, scan, end, l);
      InvertSelection(d, l, sel);
    }
    d.FillRect(l.inner.y, l.inner.x, l.inner.width, l.inner.height, 0);
    d.FillRect(l.panel.y, l.panel.x, l.panel.width, l.panel.height, 2);
    if (key == kEnterKey) {
      const int index = std::min(IndexOnPage(l, sel), count - 1);
      const char* chosen = entries[first + size_t(index)].name;
      length = strnlen(name.data(), name.size());
      const size_t n = std::min(strlen(chosen), name.size() - 1 - length);
      std::memcpy(name.data() + length, chosen, n);
      length += n;
      const char* shown = name.data() + (length > 28 ? length - 28 : 0);
      d.ShowChosenName(Tis(shown));
      const int handle = dos.Open(name.data(), Dos::Access::Read);
      if (handle > 0) {
        SetDocumentName(c.editor, dos, name.data());
        result = handle;
      }
    }
  }
  c.pc.heap().Release(charged);
  return result;
}

}  // namespace speller
