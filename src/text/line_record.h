// The document in memory: the editor's one record of the open document and
// the doubly linked list of its lines.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace speller {

class FarHeap;

// A line ends in a soft return (saved as 0x8D 0x0A, no "<" marker).
inline constexpr uint8_t kSoftEnd = 2;
// A line's block is at most this many bytes (so 32751 bytes of text).
inline constexpr uint16_t kMaxLineBlock = 32752;

struct LineRecord {
  LineRecord* next = nullptr;
  LineRecord* prev = nullptr;
  // Zero-terminated bytes without line end; the block is `capacity` bytes,
  // zero from the terminator to its end.
  std::unique_ptr<uint8_t[]> text;
  uint8_t flags = 0;
  // Where the record and its text were cut from (kInLineBlock bits): a line
  // of a LineArena lives in a large block of memory shared with other lines.
  uint8_t storage = 0;
  uint16_t capacity = 0;
  // The cell number at which the last LocateCell on this line stopped.
  uint16_t width = 0;
};
// The far heap is charged this for a record: its size on a 64-bit host, which
// the out-of-memory limits of the program and its tests were set with, so a
// 32-bit build (the browser's) runs out of memory where the others do.
inline constexpr size_t kLineRecordCharge = 32;
static_assert(sizeof(LineRecord) <= kLineRecordCharge);
inline constexpr uint8_t kRecordInLineBlock = 1, kTextInLineBlock = 2;

// Lines made many at a time, as the reader makes them: records and their
// text blocks are cut one after another from blocks of 64 KiB, so a document
// of many lines costs few allocations. The far heap is charged for each line
// exactly as for a line of NewLineRecord (the record, then the text block),
// so what the program may hold is the same; a block's memory goes back when
// the last line cut from it is freed (FreeLineRecord), and a text block that
// grows moves out of it.
class LineArena {
 public:
  explicit LineArena(FarHeap& heap) : heap_(heap) {}
  ~LineArena();
  LineArena(const LineArena&) = delete;
  LineArena& operator=(const LineArena&) = delete;
  // A zero-filled record with a text block of `capacity` bytes (a multiple
  // of 16, at most kMaxLineBlock) holding text (shorter than capacity) and
  // zeros after it; links and flags are the caller's. nullptr, with nothing
  // held, when the far heap or the host refuses.
  LineRecord* NewLine(int32_t capacity, std::span<const uint8_t> text = {});

 private:
  FarHeap& heap_;
  struct LineBlock* open_ = nullptr;  // the block lines are cut from now
};

struct EditorState {
  // The window's size in rows and cells, set for the build at start-up.
  int16_t windowRows = 21;
  int16_t windowColumns = 75;
  std::array<char, 144> path{};  // full file name of the document
  std::array<char, 3> drive{};
  std::array<char, 130> dir{};
  std::array<char, 9> fname{};
  std::array<char, 5> ext{};
  bool insertMode = true;       // typing inserts (false: overwrites)
  bool kasetConverted = false;  // F9 has converted the text from the Kaset code
  int16_t cursorRow = 1;     // 1 .. windowRows
  int16_t cursorColumn = 1;  // cell column, from 1
  int16_t lineNumber = 1;
  LineRecord* topLine = nullptr;
  LineRecord* currentLine = nullptr;
  int16_t leftColumn = 1;
  // 1-based byte position in currentLine's block of the cell LocateCell
  // found last (past the text it counts on one byte per column).
  uint16_t cursorByte = 1;
  // The text differs from the file it was read from.
  bool modified = false;
  // The number of countedLine in 32 bits, kept by the commands as the cursor
  // moves over lines and lines come and go, so that the line number is not
  // counted from the first line after every key. Known while countedLine is
  // currentLine; nullptr: not known.
  const LineRecord* countedLine = nullptr;
  int32_t countedNumber = 0;
};

// What became of a change to a line's storage.
enum class Storage : uint8_t {
  Done,
  TooLong,   // it would pass the line limit (or asks for a negative index)
  NoMemory,  // the far heap cannot take the block
};

// The line operations the editing commands, the file reader and writer and
// the spell checker share. `line` is a line of the open document; none of
// them draws, beeps or waits: they say what happened.

// Scans `line` to the cell numbered `column`: sets e.cursorByte (1-based byte
// position of that cell, counting on past the terminator one byte per column
// beyond the text) and line.width (the cell number where the scan stopped).
// Column 0 scans to the end and sets cursorColumn to the column after the
// last cell.
void LocateCell(EditorState& e, LineRecord& line, int16_t column);

// 1 plus the number of spacing bytes before the terminator.
uint16_t CountCells(const LineRecord& line);

// Done when the 0-based byte index `position` lies inside the block, after
// growing it to the next multiple of 16 above `position` if need be.
Storage EnsureCapacity(FarHeap& heap, LineRecord& line, int32_t position);

// A zero-filled record whose block holds n bytes and a terminator (capacity
// 16 * ((n + 16) / 16)); links are left to the caller. nullptr when there is
// no memory or the block would pass the line limit.
LineRecord* NewLineRecord(FarHeap& heap, int32_t n);

// Frees the block and the record; nullptr is allowed.
void FreeLineRecord(FarHeap& heap, LineRecord* line);

// Appends the line after currentLine to it and removes that line; the cursor
// ends at the join point. Done also when there is no next line; TooLong or
// NoMemory leave both lines as they were.
Storage JoinNextLine(EditorState& e, FarHeap& heap);

// Keeps cursorColumn inside leftColumn .. leftColumn + windowColumns - 1.
// true when leftColumn had to change (the caller then redraws).
bool AdjustLeftColumn(EditorState& e);

// 1 plus the number of lines before `line`.
int16_t LineNumberOf(const LineRecord* line);

// The kept number of the current line. KeepLineNumber: currentLine is line
// `number`. LineNumberMoved: the cursor has gone `by` lines on (back when
// negative) from `from`, the line that was current, to currentLine; the
// number is kept when it was known for `from`. CurrentLineNumber: 1 plus the
// number of lines before currentLine, as LineNumberOf gives it (16 bits),
// from the kept number when it is known, else counted and kept.
void KeepLineNumber(EditorState& e, int32_t number);
void LineNumberMoved(EditorState& e, const LineRecord* from, int32_t by);
int16_t CurrentLineNumber(EditorState& e);

}  // namespace speller
