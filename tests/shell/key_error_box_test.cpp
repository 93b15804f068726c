// The error box waits for Esc alone and leaves the drawing settings as it
// found them.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "../text/document_fixture.h"
#include "console/error_box.h"
#include "console/keyboard_input.h"

namespace speller::test {
namespace {

// Types the keys one at a time whenever the buffer is empty.
class Typist final : public HostHooks {
 public:
  Typist(Machine& m, std::vector<KeyStroke> keys) : machine_(m), keys_(std::move(keys)) {}
  void KeyboardPolled(bool empty) override {
    if (empty && next < keys_.size()) machine_.panel().TypeKey(keys_[next++]);
  }
  size_t next = 0;

 private:
  Machine& machine_;
  std::vector<KeyStroke> keys_;
};

TEST(ShowErrorBox, WaitsForEscAndKeepsTheSettings) {
  for (Build build : {Build::Vga, Build::Hercules}) {
    Document d({""}, build);
    SelectKeyboardServices(d.p.console);
    DrawingSettings& s = d.p.display.settings;
    s = DrawingSettings{7, 2, 4, 15, 1, 3, 0};
    const DrawingSettings before = s;
    Typist typist(d.machine, {{'a', 0x1E}, {13, 0x1C}, {27, 0x01}, {'b', 0x30}});
    d.machine.panel().SetHooks(&typist);
    ShowErrorBox(d.p.console, kLineTooLong);
    EXPECT_EQ(typist.next, 3u) << "returned before Esc or read past it";
    EXPECT_EQ(s.textColour, before.textColour);
    EXPECT_EQ(s.textBackground, before.textBackground);
    EXPECT_EQ(s.highlightBackground, before.highlightBackground);
    EXPECT_EQ(s.frameColour, before.frameColour);
    EXPECT_EQ(s.boxFill, before.boxFill);
    EXPECT_EQ(s.shadowColour, before.shadowColour);
  }
}

TEST(ShowErrorBox, DrawsTheBoxInItsColours) {
  Document d({""});
  SelectKeyboardServices(d.p.console);
  d.feeder.escapes = 1;
  ShowErrorBox(d.p.console, kNoMemory);
  // Inside the box, away from the texts: the box fill, colour 4.
  EXPECT_EQ(d.machine.vga().Pixel(170, 185), 4);
}

}  // namespace
}  // namespace speller::test
