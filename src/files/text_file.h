// Documents on disk: reading a text file into lines, saving it as NAME.TVK,
// and releasing the lines.
#pragma once
#include <cstdint>

namespace speller {

struct Program;

// Results of ReadDocument besides 1 (read): 0 no memory for a line, -1 a read
// failed or no memory for the tail, -2 a line does not fit in FileBuffer with
// its line end (5119 bytes or more), which the reader refuses rather than cut.
inline constexpr int kReadNoMemory = 0;
inline constexpr int kReadFailed = -1;
inline constexpr int kReadLineTooLong = -2;

// Records the name of the file just opened: upper-cases a..z of `name` in
// place, splits it into drive, dir, fname and ext (an empty drive becomes
// the current drive), and rebuilds path from the parts.
void SetDocumentName(Program& p, char* name);

// Reads the open file (binary, at offset 0) into the lines of a new
// document, keeps the bytes after the first 0x1A as DocumentTail and resets
// the editing state. The caller closes the handle and, after a failure,
// frees what was read with FreeDocument.
int ReadDocument(Program& p, int handle);

// Saves the open document next to its source as NAME.TVK. 1 when saved, 0
// when the save failed (the error box has been shown; files and document are
// as they were).
int SaveDocument(Program& p);
// Releases every line of the open document.
void FreeDocument(Program& p);

// The outline of a reading or writing box changes colour every two ticks
// while the work goes on; the rectangle is (y, x, width, height).
struct BusyOutline {
  int16_t y, x, width, height;
};
void ServeBusyOutline(Program& p, const BusyOutline& box);

}  // namespace speller
