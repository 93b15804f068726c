// The script host's rules: idle detection, the script's lines, the watchdog.
#include "host/script_host.h"

#include <unistd.h>

#include <cstdio>

#include "host/close_signals.h"
#include "host/host_stop.h"
#include "host/png.h"

namespace speller {

namespace {

// Milliseconds of n BIOS ticks (65536 / 1193180 s each), rounded up so the
// tick count has surely moved on by n.
uint64_t TicksToMs(uint32_t n) {
  // The product needs 64 bits: from n = 66 on it no longer fits in 32.
  const uint64_t num = static_cast<uint64_t>(n) * 65536ull * 1000ull;
  // One tick is 54.93 ms and gives 55; 18 ticks give 989; 0 gives 0.
  return (num + 1193179ull) / 1193180ull;
}

}  // namespace

ScriptHost::ScriptHost(HostPanel& panel, VirtualClock& clock, std::vector<ScriptStep> steps,
                       std::string snapshotFolder)
    : panel_(panel), clock_(clock), steps_(std::move(steps)),
      snapshotFolder_(std::move(snapshotFolder)) {}

void ScriptHost::KeyboardPolled(bool empty) {
  polls_.fetch_add(1, std::memory_order_relaxed);
  if (TakeCloseSignal()) panel_.RequestClose();
  clock_.Advance(kPollStepMs);
  // Polls during a wait count neither as idle nor as busy. Both counts restart when it ends, so
  // the next step still needs a full run of kIdlePolls empty polls after the wait.
  if (waiting_) {
    if (clock_.Milliseconds() < waitUntilMs_) return;
    waiting_ = false;
    emptyRun_ = 0;
    busyPolls_ = 0;
  }
  emptyRun_ = empty ? emptyRun_ + 1 : 0;
  // Only a completed idle run or a finished wait resets this count; a single empty poll does not.
  if (++busyPolls_ > kBusyPollLimit)
    throw HostStop{kStatusTimedOut,
                   "speller: the program has not been idle for 1000 s of virtual time (line " +
                       std::to_string(next_ < steps_.size() ? steps_[next_].line : 0) +
                       " of the key script not reached); stopped"};
  if (emptyRun_ < kIdlePolls) return;
  emptyRun_ = 0;
  busyPolls_ = 0;
  // The end of the script is noticed one idle run after the last step, which gives the program
  // time to act on that step and exit by itself.
  if (next_ == steps_.size())
    throw HostStop{kStatusTimedOut, "speller: the key script ended while the program still runs"};
  CarryOut(steps_[next_++]);
}

void ScriptHost::CarryOut(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Key:
      // A full buffer cannot happen: a key is typed only when it is empty.
      panel_.TypeKey(step.key);
      break;
    case ScriptStep::Kind::Close:
      panel_.RequestClose();
      break;
    case ScriptStep::Kind::Wait:
      waiting_ = true;
      // A wait only sets a deadline, which later polls reach by advancing the clock: one tick set
      // at 5000 ms ends at 5055.
      waitUntilMs_ = clock_.Milliseconds() + TicksToMs(step.ticks);
      break;
    case ScriptStep::Kind::Snap: {
      const ScreenPicture picture = panel_.ShownPicture();
      const std::string path = snapshotFolder_ + "/" + step.name + ".png";
      if (!WritePng(path, picture.width, picture.height, picture.rgb))
        throw HostStop{kStatusHostFailed, "speller: cannot write the snapshot " + path +
                                              " (line " + std::to_string(step.line) + ")"};
      break;
    }
  }
}

// The thread starts here and uses the mutex, the condition variable and stop_ at once, so thread_
// must stay the last member declared. The counter must outlive this object.
Watchdog::Watchdog(const std::atomic<uint64_t>& counter, std::chrono::milliseconds bound)
    : counter_(counter), bound_(bound), thread_([this] { Watch(); }) {}

Watchdog::~Watchdog() {
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the thread's test of
    // stop_ and its sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Watchdog::Watch() {
  using Clock = std::chrono::steady_clock;
  uint64_t last = counter_.load(std::memory_order_relaxed);
  Clock::time_point since = Clock::now();
  std::unique_lock<std::mutex> lock(mutex_);
  // A timeout with stop_ still false enters the body, so the counter is sampled about every 100
  // ms.
  while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; })) {
    const uint64_t now = counter_.load(std::memory_order_relaxed);
    if (now != last) {
      last = now;
      since = Clock::now();
      continue;
    }
    if (Clock::now() - since >= bound_) {
      std::fprintf(stderr, "speller: the program stopped polling the keyboard for %lld s; stopped\n",
                   static_cast<long long>(
                       std::chrono::duration_cast<std::chrono::seconds>(bound_).count()));
      std::fflush(stderr);
      // _exit runs no destructors or exit handlers while the main thread is still looping; stderr
      // is therefore flushed first.
      _exit(kStatusTimedOut);
    }
  }
}

}  // namespace speller
