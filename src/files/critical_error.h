// DOS critical errors (an open drive door, a drive letter that does not
// exist): the program's own handler records the code and lets the call fail,
// and the Load File screen explains in Thai why a name would not open.
#pragma once

namespace speller {

class Dos;
struct Console;
struct FileState;

// CriticalErrorCode = 20 (none yet), then the handler goes on the vector.
void InstallCriticalErrorHandler(Dos& dos, FileState& f);
// The box for CriticalErrorCode (20 not found, 2 drive not ready, 1 no such
// drive, nothing for the others), a beep, Esc, and the area cleared.
void ReportOpenFailure(Console& c, FileState& f);

}  // namespace speller
