// The personal words in use: looking a stretch up in PersonalWordList,
// adding a word for the run, and appending a word to PERSDICT.
#pragma once
#include <cstdint>

namespace speller {

class Dos;
struct Console;
struct LineRecord;
struct PersonalState;

// true when a word of the list covers the stretch of `length` bytes that starts
// at 1-based byte `position` of the line: the stretch occurs inside
// the word and the line's bytes around it match the rest of the word. A
// stretch ending in a space is looked up without the space.
bool IsPersonalWord(const PersonalState& personal, const LineRecord& line, uint16_t position, int length);

// Copies `length` bytes from source into entry `index` (which must be the
// list's count) and returns length; 0 for length 0, for a wrong index, or
// when the far heap has no room (after the error box).
int AddPersonalWord(Console& c, PersonalState& personal, const uint8_t* source, int length, int index);

// Writes the bytes of the first `cells` cells of the zero-terminated source
// (at most `size` bytes are looked at) and a line end to the append stream;
// returns the number of bytes of the word (before the line end). A file that
// ended inside a word first gets a line end of its own. Nothing at all is
// written when source starts at its terminator. *stored (when given) tells
// whether the word reached the file.
int AppendPersonalWord(Dos& dos, PersonalState& personal, const uint8_t* source, int size, int cells,
                       bool* stored = nullptr);

// The cannot-write box over what the screen shows, for a word F4 could not
// store (a full disk, a PERSDICT another program keeps locked): the word is
// in use for the run, but would be gone at the next start.
void ReportUnstoredWord(Console& c);

}  // namespace speller
