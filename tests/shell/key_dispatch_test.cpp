// The dispatcher: typed bytes become text, control bytes and extended keys
// run the commands of their tables, unbound keys do nothing.
#include <gtest/gtest.h>

#include "../text/document_fixture.h"
#include "shell/key_dispatch.h"
#include "console/keyboard_input.h"

namespace speller::test {
namespace {

// Queues all the bytes before handling any, then runs the dispatcher until the queue is empty. One
// HandleKey call may take two bytes, a 0 and its scan code, so the loop compares queue positions
// instead of counting calls.
void Keys(Document& d, const std::vector<uint8_t>& bytes) {
  for (uint8_t b : bytes) EnqueueKey(d.p.console, b);
  while (d.p.keys.queue.read != d.p.keys.queue.write) HandleKey(d.p);
}

TEST(HandleKey, TypesPrintableBytesAndMarksModifiedEvenWhenRefused) {
  Document d({""});
  Keys(d, {0xE8});  // a tone at column 1 is refused
  EXPECT_EQ(d.Current(), "");
  EXPECT_EQ(d.p.editor.modified, 1);
  // Five bytes move the cursor only three columns, from 1 to 4: D1h and E9h are marks that sit on
  // the consonant A1h, while 7Fh and 80h take a column each.
  Keys(d, {0xA1, 0xD1, 0xE9, 0x7F, 0x80});
  EXPECT_EQ(d.Current(), "\xA1\xD1\xE9\x7F\x80");
  EXPECT_EQ(d.p.editor.cursorColumn, 4);
  EXPECT_EQ(d.p.keys.cursorVisible, 0);
}

TEST(HandleKey, ControlAndExtendedKeysRunTheirCommands) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    int line;
    int16_t column;
  } cases[] = {
      {"Ctrl-D", {4}, 2, 3},          {"Right", {0, 0x4D}, 2, 3},
      {"Ctrl-S", {19}, 2, 1},         {"Left", {0, 0x4B}, 2, 1},
      {"Ctrl-E", {5}, 1, 2},          {"Up", {0, 0x48}, 1, 2},
      {"Ctrl-X", {24}, 3, 2},         {"Down", {0, 0x50}, 3, 2},
      {"Ctrl-A", {1}, 2, 1},          {"Ctrl-F", {6}, 2, 4},
      {"Ctrl-Left", {0, 0x73}, 2, 1}, {"Ctrl-Right", {0, 0x74}, 2, 6},
      {"Home", {0, 0x47}, 1, 1},      {"End", {0, 0x4F}, 3, 4},
      {"Ctrl-R", {18}, 1, 2},         {"PgUp", {0, 0x49}, 1, 2},
      {"Ctrl-C", {3}, 3, 2},          {"PgDn", {0, 0x51}, 3, 2},
      {"Tab", {9}, 2, 2},             {"Esc", {27}, 2, 2},
      {"0x9C", {0x9C}, 2, 2},         {"0xFF", {0xFF}, 2, 2},
      {"F11", {0, 0x85}, 2, 2},
      {"unbound F1", {0, 0x3B}, 2, 2},
  };
  for (const Case& c : cases) {
    Document d({"one", "ab cd", "two"});
    d.PutCursor(2, 2, 2);
    for (uint8_t b : c.keys) EnqueueKey(d.p.console, b);
    // Called once instead of through Keys, so that a scan code left behind in the queue would
    // show.
    HandleKey(d.p);
    EXPECT_EQ(d.p.keys.queue.read, d.p.keys.queue.write) << c.what << ": one key, whole";
    EXPECT_EQ(d.p.editor.currentLine, d.Line(c.line)) << c.what;
    EXPECT_EQ(d.p.editor.cursorColumn, c.column) << c.what;
    EXPECT_EQ(d.Lines(), (std::vector<Bytes>{"one", "ab cd", "two"})) << c.what;
    d.ExpectSound();
  }
}

// The cursor stands on the b: Backspace takes the a before it, Del and Ctrl-G take the b itself,
// and Enter splits the line in front of it.
TEST(HandleKey, EditingKeys) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    std::vector<Bytes> after;
  } cases[] = {
      {"Backspace", {8}, {"one", "b cd", "two"}},
      {"Ctrl-G", {7}, {"one", "a cd", "two"}},
      {"Del", {0, 0x53}, {"one", "a cd", "two"}},
      {"Enter", {13}, {"one", "a", "b cd", "two"}},
      {"Ctrl-B", {2}, {"one", "a", "b cd", "two"}},
      {"Ctrl-Y", {25}, {"one", "two"}},
      {"Ctrl-Y Ctrl-U", {25, 21}, {"one", "ab cd", "two"}},
  };
  for (const Case& c : cases) {
    Document d({"one", "ab cd", "two"});
    d.PutCursor(2, 2, 2);
    Keys(d, c.keys);
    EXPECT_EQ(d.Lines(), c.after) << c.what;
    EXPECT_EQ(d.p.editor.modified, 1) << c.what;
    d.ExpectSound();
  }
}

int calls = 0;
// Stands in for several commands at once, so the tests below check the sum of command and status
// row calls.
void Count(Program&) { ++calls; }

TEST(RegisterCommands, BindsTheShellsCommands) {
  Document d({"ab"});
  ShellCommands s;
  s.quitPrompt = Count;
  s.toggleInsertMode = Count;
  s.showLineAndColumn = Count;
  RegisterCommands(d.p, s);
  calls = 0;
  Keys(d, {0, 0x2D});  // Alt-X
  EXPECT_EQ(calls, 2);  // the quit prompt and the status row
  // Three keys, each running its command and then the status row, add six to the earlier two.
  Keys(d, {0, 0x3D, 22, 0, 0x52});  // F3, Ctrl-V, Ins
  EXPECT_EQ(calls, 8);
  Keys(d, {0, 0x3C});  // F2 is still unbound: only the status row
  EXPECT_EQ(calls, 9);
}

// A lone 0 announces an extended key whose scan code never arrives; it must still be taken from
// the queue, or the loop in Keys would not end.
TEST(DispatchExtendedKey, AScanCodeLostToAFullQueueRunsNothing) {
  Document d({"ab"});
  Keys(d, {0});
  EXPECT_EQ(d.p.editor.cursorColumn, 1);
  EXPECT_EQ(d.Lines(), std::vector<Bytes>{"ab"});
}

}  // namespace
}  // namespace speller::test
