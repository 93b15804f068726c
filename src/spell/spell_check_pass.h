// The spell-check pass of F5: from the cursor to the end of the document,
// stopping at each stretch that neither the dictionary, the fixed rules, the
// personal words nor the English checker accepts.
#pragma once
#include <cstdint>

namespace speller {

struct Console;
struct Dictionary;
struct EditorState;
struct PersonalState;

// The plane select InvertCells uses for the highlight of a word.
inline constexpr uint8_t spellHighlight = 0xF5;

// F5.
void CheckSpelling(Console& c, const Dictionary& dictionary, PersonalState& personal);

// Moves the cursor n bytes on along the current line, counting a column for
// each spacing byte it steps onto; it stops at the terminator (or the end of
// the block) and never leaves the line.
void AdvanceCursor(EditorState& e, int n);

// The box with the number of the line being checked. VGA keeps the band of
// the screen it covers; the Hercules pass keeps the whole page itself.
void ShowProgressBox(Console& c);

}  // namespace speller
