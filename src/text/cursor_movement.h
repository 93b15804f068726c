// Cursor movement and scrolling: by cell, line, page, to the ends of the line
// and the document, and by word. They change only the cursor fields of
// EditorState, never the text; columns count cells and may lie past the end
// of a line's text (virtual columns).
#pragma once

namespace speller {

struct Program;

// The highest cell column the cursor reaches; typing there is refused.
inline constexpr int kMaxCursorColumn = 32767;

void CursorLeft(Program& p);
void CursorRight(Program& p);
void CursorUp(Program& p);
void CursorDown(Program& p);
void LineStart(Program& p);
void LineEnd(Program& p);
void DocumentStart(Program& p);
void DocumentEnd(Program& p);
void PageUp(Program& p);
void PageDown(Program& p);
void WordLeft(Program& p);
void WordRight(Program& p);

}  // namespace speller
