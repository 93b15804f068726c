#include "host/close_signals.h"

#include <atomic>

namespace speller {

namespace {

// The one value a signal handler shares with the rest of the process; a
// lock-free atomic, as async-signal safety asks.
std::atomic<bool> closeSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteCloseSignal(int) { closeSignalled.store(true, std::memory_order_relaxed); }

}  // namespace

CloseSignals::CloseSignals() {
  struct sigaction action {};
  action.sa_handler = NoteCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the host's reads and writes go on undisturbed
  sigaction(SIGTERM, &action, &oldTerm_);
  sigaction(SIGHUP, &action, &oldHup_);
}

CloseSignals::~CloseSignals() {
  sigaction(SIGTERM, &oldTerm_, nullptr);
  sigaction(SIGHUP, &oldHup_, nullptr);
}

bool TakeCloseSignal() { return closeSignalled.exchange(false, std::memory_order_relaxed); }

}  // namespace speller
