// The Load File screen: asks for a name (or offers the folder's files), opens
// the file under the critical-error handler and reads it.
#pragma once

namespace speller {

struct Program;

// 1 when a document has been read into the editor, 0 when the user gave up.
int LoadDocument(Program& p);

}  // namespace speller
