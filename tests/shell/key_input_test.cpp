// The key reader: the byte encoding of keys, the Thai layout, the queue's
// limit, the service choice and the cursor blink.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "../text/document_fixture.h"
#include "console/keyboard_input.h"
#include "text/thai_layout.h"

namespace speller::test {
namespace {

// Types one key and polls once; returns what the poll put in the queue.
std::vector<uint8_t> Poll(Document& d, KeyStroke k) {
  // A single poll must move the whole key into the queue; the loop then drains it until the
  // indices meet, so a key that becomes two bytes comes back as both, in order.
  EXPECT_TRUE(d.machine.panel().TypeKey(k));
  EXPECT_EQ(PollKeyboard(d.p.console), 1);
  std::vector<uint8_t> out;
  while (d.p.keys.queue.read != d.p.keys.queue.write) out.push_back(DequeueKey(d.p.console));
  return out;
}

// An extended key is queued as 0 and then its scan code. A leading 0xE0 becomes 0 as well, so grey
// Up and keypad Up both give 00 48. Thai input changes neither these nor control keys such as
// Enter, while & alone yields two bytes, D1 E9.
TEST(PollKeyboard, EncodesKeys) {
  struct Case {
    const char* what;
    uint8_t thai;
    KeyStroke key;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"letter", 0, {'d', 0x20}, {'d'}},
      {"Thai d", 1, {'d', 0x20}, {0xA1}},
      {"Thai h", 1, {'h', 0x23}, {0xE9}},
      {"Thai k", 1, {'k', 0x25}, {0xD2}},
      {"Thai shifted Q", 1, {'Q', 0x10}, {'0'}},
      {"Thai digit 1", 1, {'1', 0x02}, {0xA3}},
      {"Thai space", 1, {' ', 0x39}, {' '}},
      {"Thai &", 1, {'&', 0x08}, {0xD1, 0xE9}},
      {"English &", 0, {'&', 0x08}, {'&'}},
      {"Thai DEL", 1, {0x7F, 0x0E}, {0x7F}},
      {"Thai Enter", 1, {0x0D, 0x1C}, {0x0D}},
      {"Thai Backspace", 1, {0x08, 0x0E}, {0x08}},
      {"Thai byte above 0x7F", 1, {0xA1, 0x00}, {0xA1}},
      {"F5", 0, {0x00, 0x3F}, {0x00, 0x3F}},
      {"Thai F5", 1, {0x00, 0x3F}, {0x00, 0x3F}},
      {"grey Up", 0, {0xE0, 0x48}, {0x00, 0x48}},
      {"keypad Up", 1, {0x00, 0x48}, {0x00, 0x48}},
  };
  for (const Case& c : cases) {
    // A fresh document for each case keeps queued bytes and the input language from leaking into
    // the next one.
    Document d({""});
    SelectKeyboardServices(d.p.console);
    d.p.keys.thaiInput = c.thai;
    EXPECT_EQ(Poll(d, c.key), c.bytes) << c.what;
  }
}

TEST(ThaiLayout, ShiftedKeysGiveTheArabicDigits) {
  // The position in the string is the digit expected: Q at 0 gives '0', @ at 1 gives '1'. The
  // table starts at 0x20, so Q (0x51) is read at index 0x31.
  const char keys[] = "Q@#$%*()_+";
  for (int digit = 0; digit < 10; ++digit)
    EXPECT_EQ(ThaiLayout[uint8_t(keys[digit]) - 0x20], '0' + digit) << keys[digit];
  for (char self : {' ', '!', '?', '\\', '`', '|', '~', '\x7F'})
    EXPECT_EQ(ThaiLayout[uint8_t(self) - 0x20], uint8_t(self)) << self;
}

TEST(PollKeyboard, PlainServicesWithoutAnEnhancedKeyboard) {
  Document d({""});
  SelectKeyboardServices(d.p.console);
  EXPECT_EQ(d.p.keys.keyReadService, 0x10);
  EXPECT_EQ(d.p.keys.keyPeekService, 0x11);
  // Without an enhanced keyboard the BIOS calls 0x10 and 0x11 give way to the older 0x00 and 0x01.
  MachineConfig config;
  config.enhancedKeyboard = false;
  Document plain({""}, Build::Vga, config);
  SelectKeyboardServices(plain.p.console);
  EXPECT_EQ(plain.p.keys.keyReadService, 0x00);
  EXPECT_EQ(plain.p.keys.keyPeekService, 0x01);
}

TEST(PollKeyboard, EmptyBufferReportsAnEmptyQueue) {
  Document d({""});
  EXPECT_EQ(PollKeyboard(d.p.console), 0);
}

// Equal indices mean an empty queue, so a full one must stop short of them meeting.
TEST(KeyQueue, Holds499BytesAndDropsTheNext) {
  Document d({""});
  d.machine.dos().SetEcho(false);
  for (int i = 0; i < 499; ++i) EnqueueKey(d.p.console, uint8_t(i));
  EXPECT_EQ(d.machine.dos().stdoutText(), "");
  EnqueueKey(d.p.console, 0xEE);
  EXPECT_EQ(d.machine.dos().stdoutText(), "\r\nerrormsg (21)");
  // The values wrap at 256, so the last byte is 498 - 256 = 242. The indices meeting right after
  // it shows that 0xEE was not stored.
  for (int i = 0; i < 499; ++i) ASSERT_EQ(DequeueKey(d.p.console), uint8_t(i));
  EXPECT_EQ(d.p.keys.queue.read, d.p.keys.queue.write);
  // The indices wrap round the ring.
  EnqueueKey(d.p.console, 7);
  EXPECT_EQ(DequeueKey(d.p.console), 7);
}

TEST(PollKeyboard, BlinksEveryTwoTicksAndAcrossMidnight) {
  Document d({""});
  const uint32_t now = d.machine.pc().TickCount();
  d.p.keys.blinkDeadline = now;
  PollKeyboard(d.p.console);
  EXPECT_EQ(d.p.keys.cursorVisible, 0);  // the count has not passed the deadline
  d.clock.Advance(60);                   // a little more than one tick
  PollKeyboard(d.p.console);
  EXPECT_EQ(d.p.keys.cursorVisible, 1);
  EXPECT_EQ(d.p.keys.blinkDeadline, d.machine.pc().TickCount() + 2);
  // Just before midnight the deadline lies past the last tick of the day.
  d.clock.Advance(16ull * 3600 * 1000 - 200);
  const uint32_t late = d.machine.pc().TickCount();
  // The cursor is still visible from the poll above. After midnight the count is far below this
  // deadline, so a plain "count > deadline" test would hold the cursor still for nearly a day.
  d.p.keys.blinkDeadline = late + 2;
  d.clock.Advance(400);
  ASSERT_LT(d.machine.pc().TickCount(), late);  // the count went back to 0
  PollKeyboard(d.p.console);
  EXPECT_EQ(d.p.keys.cursorVisible, 0) << "the cursor stopped blinking at midnight";
}

TEST(SetCursorShown, TogglesOnlyWhenTheStateDiffers) {
  Document d({""});
  SetCursorShown(d.p.console, 0);
  EXPECT_EQ(d.p.keys.cursorVisible, 0);
  SetCursorShown(d.p.console, 1);
  // The repeated call is the point: a blind toggle would hide the cursor again here.
  SetCursorShown(d.p.console, 1);
  EXPECT_EQ(d.p.keys.cursorVisible, 1);
  SetCursorShown(d.p.console, 0);
  EXPECT_EQ(d.p.keys.cursorVisible, 0);
}

TEST(WaitForKey, DropsWaitingKeysAndReturnsTheOneAskedFor) {
  Document d({""});
  SelectKeyboardServices(d.p.console);
  d.machine.panel().TypeKey({27, 0x01});  // typed before: flushed
  d.machine.panel().TypeKey({'a', 0x1E});
  d.feeder.escapes = 1;
  // The result holds the scan code in the high byte and the character in the low one: 0x01 and
  // 0x1B (27).
  EXPECT_EQ(WaitForKey(d.p.console, 27), 0x011B);
  // The feeder's Esc was used up, so the wait did not end on the Esc typed beforehand.
  EXPECT_EQ(d.feeder.escapes, 0);
  EXPECT_EQ(d.machine.keyboard().Waiting(), 0);
}

}  // namespace
}  // namespace speller::test
