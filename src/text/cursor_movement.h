// Cursor movement and scrolling: by cell, line, page, to the ends of the line
// and the document, and by word. They change only the cursor fields of
// EditorState, never the text; columns count cells and may lie past the end
// of a line's text (virtual columns). Each says what the screen must do.
#pragma once
#include <cstdint>

namespace speller {

struct EditorState;

// The highest cell column the cursor reaches; typing there is refused.
inline constexpr int kMaxCursorColumn = 32767;

// What a move asks of the screen.
struct MoveResult {
  // The current line's row shows other cells now: redraw it.
  bool drawLine = false;
  // The window shows what it showed: the idle redraw owes nothing for it.
  bool plain = false;
  // The window's columns moved under a plain line move: every row is owed.
  bool windowMoved = false;
  // A move made of two moves: the first one's, then this one's.
  MoveResult& Then(const MoveResult& next);
};

MoveResult CursorLeft(EditorState& e);
MoveResult CursorRight(EditorState& e);
MoveResult CursorUp(EditorState& e);
MoveResult CursorDown(EditorState& e);
MoveResult LineStart(EditorState& e);
MoveResult LineEnd(EditorState& e);
MoveResult DocumentStart(EditorState& e);
MoveResult DocumentEnd(EditorState& e);
MoveResult PageUp(EditorState& e);
MoveResult PageDown(EditorState& e);
MoveResult WordLeft(EditorState& e);
MoveResult WordRight(EditorState& e);

}  // namespace speller
