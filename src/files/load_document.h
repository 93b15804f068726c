// The Load File screen: asks for a name (or offers the folder's files), opens
// the file under the critical-error handler and reads it.
#pragma once
#include <array>

namespace speller {

struct Console;
struct FileState;

// The name being typed or chosen: 64 typed characters, room for "*.*" behind
// them, or for a directory part of 64 with a listed 8.3 name behind it.
using FileNameBuffer = std::array<char, 80>;
inline constexpr int kMaxTypedName = 64;

// true when a document has been read into the editor, false when the user
// gave up.
bool LoadDocument(Console& c, FileState& f);
// The name prompt: the handle of the opened file (positive), 0 when the
// prompt is to be shown again, -1 for Esc.
int AskFileName(Console& c, FileState& f);
// The files matching name, in a grid: the handle of the chosen and opened
// file, 0 after Esc or when the chosen file did not open, -1 when nothing
// matched (CriticalErrorCode tells why).
int ShowDirectoryList(Console& c, FileNameBuffer& name);

}  // namespace speller
