// The operations that change the text: typing with the Thai mark rules,
// Backspace, Delete, breaking a line, deleting a line and putting it back.
// They change the document and the cursor and say what became of the change;
// the command layer above shows the tone or the box and redraws the line.
#pragma once

#include <cstdint>

namespace speller {

class FarHeap;
struct EditorState;
struct SavedLine;

enum class BreakKind : uint8_t { Hard, Soft };  // the end the first half gets

enum class EditOutcome : uint8_t {
  Done,         // done, or refused at a limit without a sign
  Refused,      // a mark the rules refuse: the low tone
  NoMemory,     // the far heap is full: the document is as it was
  LineTooLong,  // a join would pass the line limit: both lines are as they were
};

// Enters the typed byte b at the cursor (inserting or overwriting), after
// the mark rules (mark_rules.h). The caller redraws the line.
EditOutcome InsertChar(EditorState& e, FarHeap& heap, uint8_t b);
// Backspace and Delete, joining lines at the line's start or end.
EditOutcome Backspace(EditorState& e, FarHeap& heap);
EditOutcome DeleteChar(EditorState& e, FarHeap& heap);
// Enter (hard) and Ctrl-B (soft): the line is cut at the cursor in insert
// mode; overwrite mode only moves on to the next line (adding one at the end).
EditOutcome BreakLine(EditorState& e, FarHeap& heap, BreakKind kind);
// Ctrl-Y: the line goes into `kept` (the last line keeps one space).
EditOutcome DeleteLine(EditorState& e, FarHeap& heap, SavedLine& kept);
// Ctrl-U: the kept line comes back above the cursor's line when that is the
// window's top line (RestoreLineAtTop), else after the line above it, which
// the caller has moved the cursor up to (RestoreLineBelow). Nothing is done
// (Done) when nothing is kept.
EditOutcome RestoreLineAtTop(EditorState& e, FarHeap& heap, SavedLine& kept);
EditOutcome RestoreLineBelow(EditorState& e, FarHeap& heap, SavedLine& kept);

}  // namespace speller
