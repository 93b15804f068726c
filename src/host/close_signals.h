// SIGTERM and SIGHUP as requests to close: while a CloseSignals object
// lives, either signal only notes that it came (an atomic flag, all a signal
// handler may safely do), and the host turns the note into
// HostPanel::RequestClose at its next keyboard poll, on the program's
// thread. The program then ends by its own path, through its quit prompt
// when a changed document is open. SIGINT keeps its default: Ctrl-C in the
// terminal still ends the process at once.
#pragma once
#include <csignal>

namespace speller {

class CloseSignals {
 public:
  CloseSignals();   // installs the handlers
  ~CloseSignals();  // puts the old ones back
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;

 private:
  struct sigaction oldTerm_ {}, oldHup_ {};
};

// Whether SIGTERM or SIGHUP came since the last call; the note is cleared.
bool TakeCloseSignal();

}  // namespace speller
