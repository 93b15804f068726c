// The commands that change the text: typing with the Thai mark rules,
// Backspace, Delete, breaking a line, deleting a line and putting it back.
#pragma once

#include <cstdint>

namespace speller {

struct Program;

enum class BreakKind : uint8_t { Hard, Soft };  // the end the first half gets

// Enters the typed byte b at the cursor (inserting or overwriting). The
// caller (HandleKey) redraws the line afterwards.
void InsertChar(Program& p, uint8_t b);
// The mark rules, looking at the bytes left of the cursor (p.editor.cursorByte must
// be set and > 1): the byte InsertChar is still to enter, or 0 when the rule
// changed the text in place or refused the mark.
uint8_t PlaceMark(Program& p, uint8_t b);

void Backspace(Program& p);
void DeleteChar(Program& p);
void BreakLine(Program& p, BreakKind kind);
void BreakLineHard(Program& p);  // Enter
void BreakLineSoft(Program& p);  // Ctrl-B
void DeleteLine(Program& p);     // Ctrl-Y
void RestoreLine(Program& p);    // Ctrl-U

}  // namespace speller
