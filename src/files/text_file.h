// Documents on disk: reading a text file into lines, saving it as NAME.TVK,
// and releasing the lines.
#pragma once
#include <cstdint>

namespace speller {

class FarHeap;
struct Console;
struct EditorState;
struct FileState;
struct Rect;

// Results of ReadDocument besides 1 (read): 0 no memory for a line, -1 a read
// failed or no memory for the tail, -2 a line does not fit in FileBuffer with
// its line end (5119 bytes or more), which the reader refuses rather than cut.
inline constexpr int kReadNoMemory = 0;
inline constexpr int kReadFailed = -1;
inline constexpr int kReadLineTooLong = -2;

// Reads the open file (binary, at offset 0) into the lines of a new
// document, keeps the bytes after the first 0x1A as DocumentTail and resets
// the editing state. The caller closes the handle and, after a failure,
// frees what was read with FreeDocument.
int ReadDocument(Console& c, FileState& f, int handle);

// Saves the open document next to its source as NAME.TVK. false when the
// save failed (the error box has been shown; files and document are
// as they were).
bool SaveDocument(Console& c, FileState& f);
// Releases every line of the open document.
void FreeDocument(EditorState& e, FarHeap& heap);

// The outline of a reading or writing box changes colour every two ticks
// while the work goes on.
void ServeBusyOutline(Console& c, FileState& f, const Rect& box);

}  // namespace speller
