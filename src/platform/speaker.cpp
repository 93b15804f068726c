/*
 * Turns port writes into timed tones for a log and an optional listener. Port 0x42 supplies the
 * divisor, and port 0x61 starts and ends the tone. Start fills current_, and Stop completes it
 * from the same clock and logs it.
 */
#include "platform/speaker.h"

#include <utility>

#include "platform/clock.h"

namespace speller {

namespace {
constexpr uint8_t kGateAndData = 0x03;
}

Speaker::Speaker(Clock& clock) : clock_(clock) {}

void Speaker::SetListener(std::function<void(const Tone&, bool)> listener) {
  listener_ = std::move(listener);
}

uint32_t Speaker::Hertz() const { return kTimerHz / (divisor_ == 0 ? 65536u : divisor_); }

void Speaker::Start() {
  sounding_ = true;
  current_ = Tone{clock_.Milliseconds(), Hertz(), 0};
  if (listener_) listener_(current_, true);
}

void Speaker::Stop() {
  sounding_ = false;
  current_.lengthMs = clock_.Milliseconds() - current_.startMs;
  tones_.push_back(current_);
  if (listener_) listener_(current_, false);
}

void Speaker::WritePort(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x43:
      // Drops a half-written divisor, so the next byte counts as a low byte again.
      if ((value >> 6) == 2) lowNext_ = true;  // channel 2
      return;
    case 0x42:
      if (lowNext_) {
        lowByte_ = value;
        lowNext_ = false;
        return;
      }
      lowNext_ = true;
      // Changes only on the high byte: 0xA9 then 0x04 gives 0x04A9 = 1193, so 1000 Hz.
      divisor_ = uint16_t(lowByte_ | (value << 8));
      if (sounding_) {  // the counter reloads: the tone changes pitch
        // Stop must come first, because Start overwrites current_.
        Stop();
        Start();
      }
      return;
    case 0x61: {
      port61_ = value;
      const bool on = (value & kGateAndData) == kGateAndData;
      if (on && !sounding_) Start();
      else if (!on && sounding_) Stop();
      return;
    }
    default:
      return;
  }
}

uint8_t Speaker::ReadPort(uint16_t port) const { return port == 0x61 ? port61_ : 0xFF; }

// Leaves current_ and sounding_ alone, so a port-timed tone continues and is logged after the
// click.
void Speaker::Click(uint32_t hertz, uint32_t ms) {
  const Tone t{clock_.Milliseconds(), hertz, ms};
  if (listener_) listener_(t, true);
  tones_.push_back(t);
  if (listener_) listener_(t, false);
}

}  // namespace speller
