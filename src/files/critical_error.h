// DOS critical errors (an open drive door, a drive letter that does not
// exist): the program's own handler records the code and lets the call fail,
// and the Load File screen explains in Thai why a name would not open.
#pragma once

namespace speller {

struct Program;

// CriticalErrorCode = 20 (none yet), then the handler goes on the vector.
void InstallCriticalErrorHandler(Program& p);
// The box for CriticalErrorCode (20 not found, 2 drive not ready, 1 no such
// drive, nothing for the others), a beep, Esc, and the area cleared.
void ReportOpenFailure(Program& p);

}  // namespace speller
