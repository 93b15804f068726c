#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace speller {

namespace {
constexpr uint64_t kMsPerDay = 24ull * 3600 * 1000;

uint64_t MonotonicNs() {
  return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}
}  // namespace

uint32_t TicksAtMsOfDay(uint64_t msOfDay) {
  // ticks = ms * 1193180 / 65536 / 1000, rounded down. A day at that rate is
  // 1573040.04 ticks but the BIOS wraps at 0x1800B0, so the last 2 ms of the
  // day stay at 0x1800AF.
  const uint64_t ms = msOfDay % kMsPerDay;
  // Multiplying first keeps the fraction, and the product, below about 1.04e14, needs 64 bits.
  // 08:00 is 28800000 ms and gives 524346 ticks.
  const uint64_t ticks = ms * 1193180ull / (65536ull * 1000ull);
  return uint32_t(ticks < kTicksPerDay ? ticks : kTicksPerDay - 1);
}

uint32_t MsToNextTickAt(uint64_t msOfDay) {
  const uint64_t ms = msOfDay % kMsPerDay;
  const uint32_t tick = TicksAtMsOfDay(ms);
  if (tick == kTicksPerDay - 1) return uint32_t(kMsPerDay - ms);
  // The first millisecond of the next tick: ceil((tick + 1) * 65536000 / 1193180).
  const uint64_t next = ((uint64_t(tick) + 1) * 65536000ull + 1193179ull) / 1193180ull;
  return uint32_t(next - ms);
}

namespace {
// The local time of day in milliseconds.
uint64_t LocalMsOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return (uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 + uint64_t(local.tm_sec)) * 1000 +
         uint64_t(ms);
}
}  // namespace

RealClock::RealClock() : startNs_(MonotonicNs()) {}

uint32_t RealClock::Ticks() { return TicksAtMsOfDay(LocalMsOfDay()); }

uint32_t RealClock::MsToNextTick() { return MsToNextTickAt(LocalMsOfDay()); }

uint64_t RealClock::Milliseconds() { return (MonotonicNs() - startNs_) / 1000000; }

void RealClock::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

VirtualClock::VirtualClock(uint64_t startMsOfDay) : startMsOfDay_(startMsOfDay % kMsPerDay) {}

// The sum may run past midnight; TicksAtMsOfDay wraps it, while elapsedMs_ keeps growing.
uint32_t VirtualClock::Ticks() { return TicksAtMsOfDay(startMsOfDay_ + elapsedMs_); }

uint64_t VirtualClock::Milliseconds() { return elapsedMs_; }

// Returns at once: sleeping only moves the counter.
void VirtualClock::Sleep(uint32_t ms) { elapsedMs_ += ms; }

uint32_t VirtualClock::MsToNextTick() { return MsToNextTickAt(startMsOfDay_ + elapsedMs_); }

void VirtualClock::Advance(uint64_t ms) { elapsedMs_ += ms; }

}  // namespace speller
