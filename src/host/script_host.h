// The headless host: runs the program on a virtual clock, types the keys of a
// key script whenever the program is idle, writes snapshots and stops the run
// when the script is over or the program hangs. The same script gives the
// same pictures, tones and status on every run. SIGTERM and SIGHUP become
// requests to close at the next poll (close_signals.h).
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/key_script.h"
#include "platform/clock.h"
#include "platform/host_panel.h"

namespace speller {

class ScriptHost final : public HostHooks {
 public:
  // Virtual milliseconds each keyboard poll lets pass.
  static constexpr uint32_t kPollStepMs = 1;
  // Empty polls in a row after which the program counts as idle and the
  // next script line is carried out. The editor's deferred redraw polls once
  // before each window row and the spell-check pass once a cycle (a span or
  // a line), so this is far above what a redraw or an ordinary pass makes;
  // a pass over more than this many clean lines looks idle before its end.
  static constexpr int kIdlePolls = 1000;
  // Polls with no idle moment after which the program counts as stuck (a key
  // it never takes, say): 1000 virtual seconds.
  static constexpr uint64_t kBusyPollLimit = 1000000;

  ScriptHost(HostPanel& panel, VirtualClock& clock, std::vector<ScriptStep> steps,
             std::string snapshotFolder);

  // Advances the clock one step; when the program has been idle long enough,
  // carries out the next line. Throws HostStop (status 124) when the script
  // is over while the program still runs or the program never becomes idle,
  // and (status 125) when a snapshot cannot be written.
  void KeyboardPolled(bool empty) override;
  // The script host keeps its own time: it only counts the idle moments the
  // machine reports, for tests that ask whether a program lets its host rest.
  void ProgramIdle(uint32_t) override { ++idleWaits_; }
  uint64_t idleWaits() const { return idleWaits_; }

  // Script lines not yet carried out.
  size_t stepsLeft() const { return steps_.size() - next_; }
  // Keyboard polls so far; the watchdog watches it from its own thread.
  const std::atomic<uint64_t>& polls() const { return polls_; }

 private:
  void CarryOut(const ScriptStep& step);

  HostPanel& panel_;
  VirtualClock& clock_;
  std::vector<ScriptStep> steps_;
  std::string snapshotFolder_;
  size_t next_ = 0;
  int emptyRun_ = 0;
  uint64_t busyPolls_ = 0;
  bool waiting_ = false;
  uint64_t waitUntilMs_ = 0;
  uint64_t idleWaits_ = 0;
  std::atomic<uint64_t> polls_{0};
};

// Ends the process with status 124 when a counter stops moving for `bound` of
// wall time: a program that loops without polling the keyboard never returns
// to the script host, so no exception can reach it. Stops with the object.
class Watchdog {
 public:
  Watchdog(const std::atomic<uint64_t>& counter, std::chrono::milliseconds bound);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void Watch();
  const std::atomic<uint64_t>& counter_;
  std::chrono::milliseconds bound_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// Wall time without a keyboard poll after which the script host gives up.
inline constexpr std::chrono::seconds kHangBound{30};

}  // namespace speller
