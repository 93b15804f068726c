// The idle work: the deferred redraw gives way to a waiting key and owns the
// redrawPending protocol; the line number is re-derived from the list.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "console/window_redraw.h"
#include "../text/document_fixture.h"
#include "shell/idle_work.h"
#include "console/keyboard_input.h"

namespace speller::test {
namespace {

// Counts keyboard polls and types one key at the n-th.
class KeyAtPoll final : public HostHooks {
 public:
  KeyAtPoll(Machine& m, int n) : machine_(m), n_(n) {}
  void KeyboardPolled(bool) override {
    if (++polls == n_) machine_.panel().TypeKey({'x', 0x2D});
  }
  int polls = 0;

 private:
  Machine& machine_;
  int n_;
};

TEST(RedrawWindowDeferred, DrawsEveryRowAndClearsRedrawPending) {
  Document d({"a", "b", "c"});
  SelectKeyboardServices(d.p.console);
  d.PutCursor(2, 1, 2);
  d.p.console.redrawPending = 3;
  // The screen starts black; drawn rows take the window background.
  d.p.display.settings.textBackground = 2;
  RedrawWindowDeferred(d.p.console);
  EXPECT_EQ(d.p.console.redrawPending, 0);
  auto shade = [&](int row) { return d.machine.vga().Pixel(500, d.p.display.windowRowTable[row] + 5); };
  EXPECT_EQ(shade(1), 2);
  EXPECT_EQ(shade(2), 0) << "the current line's row is the commands' to draw";
  EXPECT_EQ(shade(3), 2);
  EXPECT_EQ(shade(21), 2) << "the empty rows below the text were not cleared";
}

TEST(RedrawWindowDeferred, AKeyCutsItShortAndSetsBit1) {
  Document d({"a", "b", "c"});
  SelectKeyboardServices(d.p.console);
  KeyAtPoll host(d.machine, 5);
  d.machine.panel().SetHooks(&host);
  d.p.console.redrawPending = 1;
  RedrawWindowDeferred(d.p.console);
  EXPECT_EQ(d.p.console.redrawPending, 3);
  EXPECT_EQ(host.polls, 6);  // five empty polls, then the one that found the key
  EXPECT_EQ(DequeueKey(d.p.console), 'x');
}

TEST(RecountLineNumber, CountsTheLinesBeforeTheCurrentOne) {
  Document d({"a", "b", "c", "d"});
  d.PutCursor(3, 1, 1);
  d.p.editor.lineNumber = 99;
  IdleWork(d.p);
  EXPECT_EQ(d.p.editor.lineNumber, 3);
}

}  // namespace
}  // namespace speller::test
