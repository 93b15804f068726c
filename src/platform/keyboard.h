// The BIOS keyboard: the keystroke buffer the hardware interrupt fills and the
// INT 16h services that empty it.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/regs.h"

namespace speller {

// One keystroke as the BIOS stores it. ascii 0xE0 (with a scan code other
// than 0) marks a grey key of an enhanced keyboard; enhancedOnly marks keys
// (F11, F12) that the plain services 00h/01h do not know.
struct KeyStroke {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  bool enhancedOnly = false;
};

class Keyboard {
 public:
  static constexpr int kSlots = 16;  // one slot stays free: 15 keys fit

  // enhanced: whether the BIOS data byte 0040:0096 has bit 4 set.
  explicit Keyboard(bool enhanced = true);

  // The keyboard interrupt's side: store a keystroke. A full buffer drops the
  // key and returns false (the caller sounds the BIOS's short beep).
  bool Store(KeyStroke k);

  // INT 16h with AH = 00h, 01h, 10h or 11h. 00h/10h take the oldest key:
  // AX = scan:ascii (the caller asks only when one is there; with none, AX =
  // 0 and zf set); 01h/11h report it without taking it: zf clear and AX =
  // scan:ascii, or zf set and AX untouched. 10h/11h give ascii 0xE0 for grey
  // keys; 00h/01h give 0x00 instead and throw enhanced-only keys away as if
  // they had not been typed. Other AH: registers untouched.
  void Service(Regs& r);

  // Keystrokes waiting in the buffer (all of them, as 10h would see them).
  int Waiting() const;
  // The BIOS data byte 0040:0096.
  uint8_t FlagByte96() const;
  bool enhanced() const { return enhanced_; }

 private:
  // The oldest key as a service sees it; the plain services first drop the
  // enhanced-only keys at the front.
  std::optional<KeyStroke> Front(bool enhancedService);
  std::array<KeyStroke, kSlots> buffer_{};
  int head_ = 0, tail_ = 0;  // head: oldest key; tail: next free slot
  bool enhanced_;
};

}  // namespace speller
