// The key reader and the key queue.
#include "console/keyboard_input.h"

#include "console/console.h"
#include "text/thai_layout.h"

namespace speller {

namespace {

constexpr uint32_t kBlinkTicks = 2;  // the cursor changes state every two ticks
constexpr uint16_t kBiosData = 0x0040, kBreakFlag = 0x0071;
constexpr uint8_t kBreakBit = 0x80;

// The tick count restarts at midnight; a deadline more than one blink ahead
// of the count can only mean the count went back, so it counts as passed and
// the cursor keeps blinking.
bool BlinkDue(uint32_t ticks, uint32_t deadline) {
  return ticks > deadline || deadline - ticks > kBlinkTicks;
}

void EnqueueTyped(Console& c, uint8_t ascii, uint8_t scan) {
  if (ascii == 0 || ascii == 0xE0) {
    EnqueueKey(c, 0);
    EnqueueKey(c, scan);
    return;
  }
  // Bytes from 0x80 up have no place in the layout and pass unchanged.
  if (c.keys.thaiInput && ascii >= 0x20 && ascii <= 0x7F) {
    const LayoutBytes typed = ThaiLayoutBytes(ascii);
    for (uint8_t i = 0; i < typed.count; ++i) EnqueueKey(c, typed.bytes[i]);
    return;
  }
  EnqueueKey(c, ascii);
}

}  // namespace

void SelectKeyboardServices(Console& c) {
  const bool enhanced = (c.pc.Peek(0x0040, 0x0096) & 0x10) != 0;
  c.keys.keyReadService = enhanced ? 0x10 : 0x00;
  c.keys.keyPeekService = enhanced ? 0x11 : 0x01;
}

bool BiosKeyWaiting(Console& c) {
  Regs r;
  r.setAh(uint8_t(c.keys.keyPeekService));
  c.pc.Int16(r);
  return !r.zf;
}

uint16_t BiosReadKey(Console& c) {
  Regs r;
  r.setAh(uint8_t(c.keys.keyReadService));
  c.pc.Int16(r);
  return r.ax;
}

bool PollKeyboard(Console& c) {
  if (BlinkDue(c.pc.TickCount(), c.keys.blinkDeadline)) ToggleCursor(c);
  if (BiosKeyWaiting(c)) {
    const uint16_t key = BiosReadKey(c);
    EnqueueTyped(c, uint8_t(key & 0xFF), uint8_t(key >> 8));
  }
  return c.keys.queue.write != c.keys.queue.read;
}

void EnqueueKey(Console& c, uint8_t b) {
  KeyQueue& q = c.keys.queue;
  const uint16_t after = uint16_t((q.write + 1) % KeyQueue::kSize);
  // Both builds drop the byte: storing it would make a full queue read as
  // empty and lose every key in it.
  if (after == q.read) {
    c.pc.dos().StdOut("\r\nerrormsg (21)");
    return;
  }
  q.bytes[q.write] = b;
  q.write = after;
}

uint8_t DequeueKey(Console& c) {
  KeyQueue& q = c.keys.queue;
  const uint8_t b = q.bytes[q.read];
  q.read = uint16_t((q.read + 1) % KeyQueue::kSize);
  return b;
}

void ClearKeyQueue(Console& c) {
  c.keys.queue.write = 0;
  c.keys.queue.read = 0;
}

void ToggleCursor(Console& c) {
  const EditorState& e = c.editor;
  KeyboardState& k = c.keys;
  c.display.InvertCursor(e.cursorRow, int16_t(e.cursorColumn - e.leftColumn), int16_t(k.cursorTop),
                         int16_t(k.cursorHeight), k.thaiInput);
  k.blinkDeadline = c.pc.TickCount() + 2;
  k.cursorVisible = !k.cursorVisible;
}

void SetInputLanguage(Console& c, bool thai) {
  c.keys.thaiInput = thai;
  c.keys.cursorTop = thai ? 4 : 16;
  c.keys.cursorHeight = thai ? 12 : 2;
}

void SetCursorShown(Console& c, bool shown) {
  if (shown != c.keys.cursorVisible) ToggleCursor(c);
}

void FlushKeyboard(Console& c) {
  while (BiosKeyWaiting(c)) BiosReadKey(c);
}

bool TakeCloseRequest(Console& c) {
  const uint8_t flag = c.pc.Peek(kBiosData, kBreakFlag);
  if (!(flag & kBreakBit)) return false;
  c.pc.Poke(kBiosData, kBreakFlag, uint8_t(flag & ~kBreakBit));
  return true;
}

bool Closing(Console& c) {
  if (!c.closing && TakeCloseRequest(c)) c.closing = true;
  return c.closing;
}

uint16_t WaitForKey(Console& c, uint8_t code) {
  FlushKeyboard(c);
  for (;;) {
    if (Closing(c)) return 0;
    if (!BiosKeyWaiting(c)) continue;
    const uint16_t key = BiosReadKey(c);
    if ((key & 0xFF) == code) return key;
  }
}

}  // namespace speller
