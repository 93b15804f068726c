#include "console/beep.h"

#include <algorithm>

#include "platform/pc.h"

namespace speller {

namespace {
constexpr uint32_t kTimerHz = 1193180;
constexpr uint32_t kShortestTone = 75;  // ms; a shorter beep is not heard
constexpr uint8_t kChannel2SquareWave = 0xB6;
constexpr uint8_t kGateAndData = 0x03;
}  // namespace

void Beep(Pc& m, uint32_t milliseconds, uint32_t hertz) {
  if (hertz == 0) {
    m.Delay(milliseconds);
    return;
  }
  // Below 19 Hz the divisor does not fit the 16-bit counter; the lowest
  // tone the timer gives is used instead of a truncated, higher one.
  const uint16_t divisor = uint16_t(std::min<uint32_t>(kTimerHz / hertz, 0xFFFF));
  m.Out(0x43, kChannel2SquareWave);
  m.Out(0x42, uint8_t(divisor & 0xFF));
  m.Out(0x42, uint8_t(divisor >> 8));
  const uint8_t old = m.In(0x61);
  m.Out(0x61, old | kGateAndData);
  m.Delay(std::max(milliseconds, kShortestTone));
  m.Out(0x61, old);
}

}  // namespace speller
