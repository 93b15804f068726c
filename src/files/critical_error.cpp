// The critical-error handler and the report of a name that neither opened
// nor matched anything.
#include "files/critical_error.h"

#include "console/beep.h"
#include "console/console.h"
#include "console/keyboard_input.h"
#include "files/file_keys.h"
#include "files/file_state.h"

namespace speller {

namespace {

// Holds until a DOS error overwrites it, so an open that fails without one is reported as not
// found.
constexpr int kNoCriticalError = Display::kFileNotFound;
constexpr int kIgnore = 0;

}  // namespace

void InstallCriticalErrorHandler(Dos& dos, FileState& f) {
  // The handler keeps this pointer, so f must stay alive and in place while the handler is
  // installed.
  int* code = &f.criticalErrorCode;
  *code = kNoCriticalError;
  dos.SetCriticalErrorHandler([code](int error) {
    *code = error;
    return kIgnore;
  });
}

void ReportOpenFailure(Console& c, FileState& f) {
  const int code = f.criticalErrorCode;
  c.display.DrawOpenFailureBox(code);
  const BeepTone& door = c.display.profile.driveDoorTone;
  // Zero hertz in the profile skips the door tone; the second beep sounds either way.
  if (code == Display::kDriveNotReady && door.hertz != 0) Beep(c.pc, door.milliseconds, door.hertz);
  Beep(c.pc, 75, 440);
  WaitForKey(c, kEscKey);
  c.display.ClearOpenFailure();
}

}  // namespace speller
