// The BIOS keyboard: the keystroke buffer the hardware interrupt fills and the
// INT 16h services that empty it.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/regs.h"

namespace speller {

// One keystroke as the BIOS stores it. ascii 0xE0 marks a grey key of an
// enhanced keyboard; enhancedOnly marks keys (F11, F12) that the plain
// services 00h/01h do not know.
struct KeyStroke {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  bool enhancedOnly = false;
};

class Keyboard {
 public:
  // enhanced: whether the BIOS data byte 0040:0096 has bit 4 set.
  explicit Keyboard(bool enhanced = true);

  // The keyboard interrupt's side: store a keystroke. The buffer has 16 slots
  // of which 15 are usable; a full buffer drops the key and returns false (the
  // caller sounds the BIOS's short beep).
  bool Store(KeyStroke k);

  // INT 16h with AH = 00h, 01h, 10h or 11h. 00h/10h wait for a key (the caller
  // must only ask when one is there; with none, AX = 0 is returned); 01h/11h
  // report one without taking it: zf clear and AX = scan:ascii, or zf set.
  // 10h/11h give ascii 0xE0 for grey keys; 00h/01h give 0x00 instead and drop
  // enhanced-only keys as if they had not been typed. Other AH: nothing.
  void Service(Regs& r);

  // Keystrokes waiting in the buffer (all of them, as 10h would see them).
  int Waiting() const;
  // The BIOS data byte 0040:0096.
  uint8_t FlagByte96() const;
  bool enhanced() const { return enhanced_; }

 private:
  std::optional<KeyStroke> Front(bool enhancedService);
  static constexpr int kSlots = 16;
  KeyStroke buffer_[kSlots];
  int head_ = 0, tail_ = 0;
  bool enhanced_;
};

}  // namespace speller
