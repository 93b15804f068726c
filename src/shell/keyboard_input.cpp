// The key reader and the key queue.
#include "shell/keyboard_input.h"

#include "display/drawing.h"
#include "shell/program.h"
#include "text/thai_layout.h"

namespace speller {

namespace {

constexpr uint32_t kBlinkTicks = 2;  // the cursor changes state every two ticks

// The tick count restarts at midnight; a deadline more than one blink ahead
// of the count can only mean the count went back, so it counts as passed and
// the cursor keeps blinking.
bool BlinkDue(uint32_t ticks, uint32_t deadline) {
  return ticks > deadline || deadline - ticks > kBlinkTicks;
}

void EnqueueTyped(Program& p, uint8_t ascii, uint8_t scan) {
  if (ascii == 0 || ascii == 0xE0) {
    EnqueueKey(p, 0);
    EnqueueKey(p, scan);
    return;
  }
  // Bytes from 0x80 up have no place in the layout and pass unchanged.
  if (p.keys.thaiInput == 1 && ascii >= 0x20 && ascii <= 0x7F) {
    const LayoutBytes typed = ThaiLayoutBytes(ascii);
    for (uint8_t i = 0; i < typed.count; ++i) EnqueueKey(p, typed.bytes[i]);
    return;
  }
  EnqueueKey(p, ascii);
}

}  // namespace

void SelectKeyboardServices(Program& p) {
  const bool enhanced = (p.pc.Peek(0x0040, 0x0096) & 0x10) != 0;
  p.keys.keyReadService = enhanced ? 0x10 : 0x00;
  p.keys.keyPeekService = enhanced ? 0x11 : 0x01;
}

int BiosKeyWaiting(Program& p) {
  Regs r;
  r.setAh(uint8_t(p.keys.keyPeekService));
  p.pc.Int16(r);
  return r.zf ? 0 : 1;
}

uint16_t BiosReadKey(Program& p) {
  Regs r;
  r.setAh(uint8_t(p.keys.keyReadService));
  p.pc.Int16(r);
  return r.ax;
}

int PollKeyboard(Program& p) {
  if (BlinkDue(p.pc.TickCount(), p.keys.blinkDeadline)) ToggleCursor(p);
  if (BiosKeyWaiting(p)) {
    const uint16_t key = BiosReadKey(p);
    EnqueueTyped(p, uint8_t(key & 0xFF), uint8_t(key >> 8));
  }
  return p.keys.queue.write != p.keys.queue.read ? 1 : 0;
}

void EnqueueKey(Program& p, uint8_t b) {
  KeyQueue& q = p.keys.queue;
  const uint16_t after = uint16_t((q.write + 1) % KeyQueue::kSize);
  // Both builds drop the byte: storing it would make a full queue read as
  // empty and lose every key in it.
  if (after == q.read) {
    p.pc.dos().StdOut("\r\nerrormsg (21)");
    return;
  }
  q.bytes[q.write] = b;
  q.write = after;
}

uint8_t DequeueKey(Program& p) {
  KeyQueue& q = p.keys.queue;
  const uint8_t b = q.bytes[q.read];
  q.read = uint16_t((q.read + 1) % KeyQueue::kSize);
  return b;
}

void ClearKeyQueue(Program& p) {
  p.keys.queue.write = 0;
  p.keys.queue.read = 0;
}

void SetCursorShown(Program& p, int on) {
  if ((on == 1 && p.keys.cursorVisible == 0) || (on == 0 && p.keys.cursorVisible == 1))
    ToggleCursor(p);
}

void FlushKeyboard(Program& p) {
  while (BiosKeyWaiting(p)) BiosReadKey(p);
}

uint16_t WaitForKey(Program& p, uint8_t code) {
  FlushKeyboard(p);
  for (;;) {
    if (!BiosKeyWaiting(p)) continue;
    const uint16_t key = BiosReadKey(p);
    if ((key & 0xFF) == code) return key;
  }
}

}  // namespace speller
