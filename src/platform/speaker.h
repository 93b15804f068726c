// The PC speaker: timer channel 2 (0x43 control, 0x42 divisor low then high)
// gated by port 0x61 bits 0 and 1. A tone lasts from the moment both bits
// are set until one is cleared; its frequency is 1193180 / divisor (a
// divisor of 0 counts as 65536). Reloading the divisor while a tone sounds
// ends that tone and starts one at the new frequency.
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
  static constexpr uint32_t kTimerHz = 1193180;

  explicit Speaker(Clock& clock);

  // 0x43: a control word for channel 2 (bits 7-6 = 10) makes the next 0x42
  // write the low byte. 0x42: divisor, low byte then high byte. 0x61: the
  // gate (bit 0) and the speaker data (bit 1). Other ports: ignored.
  void WritePort(uint16_t port, uint8_t value);
  uint8_t ReadPort(uint16_t port) const;  // 0x61 gives the last value written; else 0xFF

  // Every finished tone, in the order they ended.
  const std::vector<Tone>& tones() const { return tones_; }
  bool sounding() const { return sounding_; }
  // Called when a tone starts (started true) and when it ends (started false,
  // full length), so a host can play it. A port-timed tone starts with
  // lengthMs 0; a Click starts with its known length.
  void SetListener(std::function<void(const Tone&, bool started)> listener);
  // A tone of a fixed length that no port write times (the BIOS's beep on a
  // full keyboard buffer); it is finished at once.
  void Click(uint32_t hertz, uint32_t ms);

 private:
  void Start();
  void Stop();
  uint32_t Hertz() const;
  Clock& clock_;
  std::vector<Tone> tones_;
  std::function<void(const Tone&, bool)> listener_;
  uint16_t divisor_ = 0;
  uint8_t lowByte_ = 0;
  bool lowNext_ = true;
  uint8_t port61_ = 0;
  bool sounding_ = false;
  Tone current_;
};

}  // namespace speller
