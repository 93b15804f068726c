/*
 * Keeps keystrokes in a ring of kSlots entries that Store fills at tail_ and Service empties at
 * head_. Equal indices mean empty, so Store refuses the key that would make them meet.
 */
#include "platform/keyboard.h"

namespace speller {

namespace {
constexpr uint8_t kGreyKey = 0xE0;
constexpr uint8_t kEnhancedPresent = 0x10;

uint16_t Word(const KeyStroke& k) { return uint16_t((k.scan << 8) | k.ascii); }
}  // namespace

Keyboard::Keyboard(bool enhanced) : enhanced_(enhanced) {}

bool Keyboard::Store(KeyStroke k) {
  const int next = (tail_ + 1) % kSlots;
  if (next == head_) return false;
  buffer_[tail_] = k;
  tail_ = next;
  return true;
}

// Adding kSlots keeps a wrapped ring from going negative: head 14 and tail 2 give (2 - 14 + 16) %
// 16 = 4.
int Keyboard::Waiting() const { return (tail_ - head_ + kSlots) % kSlots; }

uint8_t Keyboard::FlagByte96() const { return enhanced_ ? kEnhancedPresent : 0; }

std::optional<KeyStroke> Keyboard::Front(bool enhancedService) {
  while (head_ != tail_) {
    KeyStroke k = buffer_[head_];
    if (enhancedService) return k;
    if (k.enhancedOnly) {
      // This moves head_ even for 01h, so a later 10h no longer finds the key.
      head_ = (head_ + 1) % kSlots;
      continue;
    }
    // A grey key reads like its keypad twin; 0xE0 typed on the keypad with
    // Alt (scan code 0) stays a character.
    if (k.ascii == kGreyKey && k.scan != 0) k.ascii = 0;
    return k;
  }
  return std::nullopt;
}

void Keyboard::Service(Regs& r) {
  const uint8_t ah = r.ah();
  const bool enhancedService = ah == 0x10 || ah == 0x11;
  switch (ah) {
    case 0x00:
    case 0x10: {
      auto k = Front(enhancedService);
      if (!k) {
        r.ax = 0;
        r.zf = true;
        return;
      }
      // Front left head_ on the key it returned, so one step removes just that key.
      head_ = (head_ + 1) % kSlots;
      r.ax = Word(*k);
      r.zf = false;
      return;
    }
    case 0x01:
    case 0x11: {
      auto k = Front(enhancedService);
      r.zf = !k;
      if (k) r.ax = Word(*k);
      return;
    }
    default:
      return;
  }
}

}  // namespace speller
