// The PC speaker: timer channel 2 (0x43 control, 0x42 divisor low then high)
// gated by port 0x61 bits 0 and 1. A tone lasts from the moment both bits
// are set until one is cleared.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace speller {

class Clock;

struct Tone {
  uint64_t startMs = 0;
  uint32_t hertz = 0;  // 1193180 / divisor, rounded down
  uint64_t lengthMs = 0;
};

class Speaker {
 public:
  explicit Speaker(Clock& clock);

  void WritePort(uint16_t port, uint8_t value);
  uint8_t ReadPort(uint16_t port) const;  // 0x61 gives the last value written

  // Every finished tone, in order.
  const std::vector<Tone>& tones() const { return tones_; }
  // Called when a tone starts (lengthMs 0) and when it ends (full length), so
  // a host can play it.
  void SetListener(std::function<void(const Tone&, bool started)> listener);
  // A tone of a fixed length that no port write times (the BIOS's beep on a
  // full keyboard buffer).
  void Click(uint32_t hertz, uint32_t ms);

 private:
  Clock& clock_;
  std::vector<Tone> tones_;
  std::function<void(const Tone&, bool)> listener_;
  uint16_t divisor_ = 0;
  bool lowNext_ = true;
  uint8_t port61_ = 0;
  bool sounding_ = false;
  Tone current_;
};

}  // namespace speller
