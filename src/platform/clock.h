// The PC's sense of time: the BIOS tick count and the run time's millisecond
// clock. The program reads both; the host decides whether time is real.
#pragma once
#include <cstdint>

namespace speller {

// BIOS timer: 1193180 / 65536 ticks a second (about 18.2065).
inline constexpr double kTicksPerSecond = 1193180.0 / 65536.0;
// The tick count runs from midnight and goes back to 0 after 0x1800AF.
inline constexpr uint32_t kTicksPerDay = 0x1800B0;

class Clock {
 public:
  virtual ~Clock() = default;
  // The 32-bit count at 0040:006C: ticks since midnight, 0 .. kTicksPerDay-1.
  virtual uint32_t Ticks() = 0;
  // Milliseconds since the clock started; never goes back.
  virtual uint64_t Milliseconds() = 0;
  // The run time's delay(): returns after ms milliseconds.
  virtual void Sleep(uint32_t ms) = 0;
  // Milliseconds until the tick count next changes (1 to 55).
  virtual uint32_t MsToNextTick() = 0;
};

// Wall time: ticks from the local time of day, milliseconds from a monotonic
// clock, Sleep really sleeps.
class RealClock final : public Clock {
 public:
  RealClock();
  uint32_t Ticks() override;
  uint64_t Milliseconds() override;
  void Sleep(uint32_t ms) override;
  uint32_t MsToNextTick() override;

 private:
  uint64_t startNs_;
};

// Time that moves only when the host says so (Advance) or when the program
// sleeps. Starts at startMsOfDay after midnight (default 08:00).
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(uint64_t startMsOfDay = 8ull * 3600 * 1000);
  uint32_t Ticks() override;
  uint64_t Milliseconds() override;
  void Sleep(uint32_t ms) override;
  uint32_t MsToNextTick() override;
  void Advance(uint64_t ms);

 private:
  uint64_t startMsOfDay_;
  uint64_t elapsedMs_ = 0;
};

// Tick count for a time of day in milliseconds (wraps at midnight):
// 1193180 * ms / 65536000, rounded down.
uint32_t TicksAtMsOfDay(uint64_t msOfDay);
// Milliseconds from msOfDay until TicksAtMsOfDay gives another count: to the
// start of the next tick, or to midnight in the day's last tick.
uint32_t MsToNextTickAt(uint64_t msOfDay);

}  // namespace speller
