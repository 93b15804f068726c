// Random key sequences on random documents, in both builds: after every key
// the line list, the blocks, the cursor and the window must still agree, and
// the far heap must hold exactly the lines and the kept copy.
#include <gtest/gtest.h>

#include <random>

#include "../text/document_fixture.h"
#include "shell/idle_work.h"
#include "shell/key_dispatch.h"
#include "console/keyboard_input.h"

namespace speller::test {
namespace {

// Bytes that exercise the cell and mark rules: Latin, both word spaces,
// consonants, SARA AA and AM, above and below vowels, tones, signs, PHINTHU,
// the unassigned mark and DEL.
constexpr uint8_t kText[] = {'a', 'b',  ' ',  0xA0, 0xA1, 0xA2, 0xB9, 0xD2, 0xD3, 0xD1, 0xD4,
                             0xD5, 0xD8, 0xD9, 0xE7, 0xE8, 0xE9, 0xEC, 0xDA, 0xDB, 0x7F};
// Every editing and movement command, and Tab and Esc, which do nothing.
constexpr uint8_t kControl[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 18, 19, 21, 24, 25, 27};
constexpr uint8_t kScan[] = {0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x53, 0x73, 0x74};

template <size_t N>
uint8_t Pick(std::mt19937& rng, const uint8_t (&from)[N]) {
  return from[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

std::vector<Bytes> RandomDocument(std::mt19937& rng) {
  std::vector<Bytes> lines(std::uniform_int_distribution<int>(1, 30)(rng));
  for (Bytes& l : lines) {
    // Now and then a line longer than the window is wide.
    const int most = rng() % 8 == 0 ? 160 : 30;
    const int n = std::uniform_int_distribution<int>(0, most)(rng);
    for (int i = 0; i < n; ++i) l.push_back(char(Pick(rng, kText)));
  }
  return lines;
}

// The far heap holds the records and blocks of the lines and the kept copy.
size_t Held(const Document& d) {
  size_t n = 0;
  for (const LineRecord* l = d.First(); l; l = l->next) n += kLineRecordCharge + l->capacity;
  if (d.p.savedLine.block) n += size_t(d.p.savedLine.length) + 1;
  return n;
}

// The number the commands keep for the current line is its place in the
// list, and once counted it stays known from key to key: the idle work never
// has to count the lines again.
void ExpectKeptLineNumber(Document& d) {
  const EditorState& e = d.p.editor;
  ASSERT_EQ(e.countedLine, e.currentLine) << "the commands lost the line number";
  ASSERT_EQ(e.countedNumber, int32_t(LineNumberOf(e.currentLine)));
}

// Long runs of the cursor keys reach virtual columns and scroll the window
// both ways; typed bytes land among marks, spaces and padding.
// The result names the key for a failure message: its byte, or 256 + the
// scan code of an extended key.
int PressRandomKey(Document& d, std::mt19937& rng) {
  const int kind = int(rng() % 10);
  int key = 0;
  if (kind < 4) {
    key = Pick(rng, kText);
  } else if (kind < 7) {
    key = Pick(rng, kControl);
  } else {
    EnqueueKey(d.p.console, 0);
    key = 256 + Pick(rng, kScan);
  }
  EnqueueKey(d.p.console, uint8_t(key));
  d.p.console.redrawPending |= 1;
  HandleKey(d.p);
  return key;
}

TEST(RandomKeys, KeepTheDocumentAndTheWindowSound) {
  std::mt19937 rng(20240611);
  for (Build build : {Build::Vga, Build::Hercules}) {
    for (int doc = 0; doc < 20; ++doc) {
      Document d(RandomDocument(rng), build);
      const size_t base = d.machine.heap().used() - Held(d);
      RecountLineNumber(d.p);
      for (int key = 0; key < 300; ++key) {
        if (rng() % 50 == 0) d.p.editor.insertMode ^= 1;
        const int16_t row = d.p.editor.cursorRow;
        const LineRecord* top = d.p.editor.topLine;
        const int16_t left = d.p.editor.leftColumn;
        const size_t lines = d.Lines().size();
        const int pressed = PressRandomKey(d, rng);
        // A window that now shows other lines or other cells owes its
        // rows a redraw; Ctrl-U redraws them itself.
        if (build == Build::Vga && pressed != 21 &&
            (d.p.editor.topLine != top || d.p.editor.leftColumn != left || d.Lines().size() != lines)) {
          ASSERT_NE(d.p.console.redrawPending, 0) << "doc " << doc << " key " << key << " pressed " << pressed;
        }
        ASSERT_EQ(d.p.keys.queue.read, d.p.keys.queue.write) << "a key was left half read";
        ASSERT_NO_FATAL_FAILURE(d.ExpectSound());
        ASSERT_NO_FATAL_FAILURE(ExpectKeptLineNumber(d)) << "doc " << doc << " key " << key << " pressed " << pressed;
        ASSERT_FALSE(testing::Test::HasFailure())
            << "doc " << doc << " key " << key << " pressed " << pressed << " from row " << row;
        ASSERT_EQ(d.machine.heap().used() - base, Held(d)) << "doc " << doc << " key " << key;
        const SavedLine& kept = d.p.savedLine;
        ASSERT_TRUE(kept.length % 16 == 0 && kept.length <= kMaxLineBlock);
        if (rng() % 16 == 0) {
          // The idle work must not disturb what the commands keep.
          IdleWork(d.p);
          ASSERT_NO_FATAL_FAILURE(d.ExpectSound());
        }
      }
    }
  }
}

// With the far heap nearly full, growth and new lines are refused now and
// then. A key that showed the memory box must leave every line as it was
// (the cursor may move, the text may not), and the heap must still hold
// exactly the lines and the kept copy.
TEST(RandomKeys, RefusedForMemoryLeaveTheTextAsItWas) {
  std::mt19937 rng(19910302);
  for (int doc = 0; doc < 20; ++doc) {
    Document d(RandomDocument(rng));
    const size_t base = d.machine.heap().used() - Held(d);
    RecountLineNumber(d.p);
    for (int key = 0; key < 300; ++key) {
      if (rng() % 50 == 0) d.p.editor.insertMode ^= 1;
      d.machine.heap().SetLimit(d.machine.heap().used() + rng() % 96);
      const std::vector<Bytes> before = d.Lines();
      d.feeder.escapes = 1;  // answers one box
      const int pressed = PressRandomKey(d, rng);
      // The feeder types Esc at any poll of an empty buffer: one that Ctrl-U's
      // own redraw polls lands in KeyQueue instead of answering a box.
      const bool boxShown =
          d.feeder.escapes == 0 && d.p.keys.queue.read == d.p.keys.queue.write;
      d.feeder.escapes = 0;
      // That Esc is a key like any other, and does nothing.
      while (d.p.keys.queue.read != d.p.keys.queue.write) HandleKey(d.p);
      ASSERT_NO_FATAL_FAILURE(d.ExpectSound());
      ASSERT_NO_FATAL_FAILURE(ExpectKeptLineNumber(d)) << "doc " << doc << " key " << key << " pressed " << pressed;
      ASSERT_FALSE(testing::Test::HasFailure()) << "doc " << doc << " key " << key << " pressed " << pressed;
      ASSERT_EQ(d.machine.heap().used() - base, Held(d)) << "doc " << doc << " key " << key;
      if (boxShown) {
        ASSERT_TRUE(d.Lines() == before) << "doc " << doc << " key " << key << " pressed " << pressed;
      }
    }
  }
}

}  // namespace
}  // namespace speller::test
