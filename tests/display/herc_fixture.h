// A fresh monochrome machine with the Hercules build in graphics mode, the
// synthetic font of the VGA tests, and helpers that read the card's pages at
// the addresses the card itself gives for each line.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "display/display.h"
#include "display/display.h"
#include "display_fixture.h"
#include "shell/program.h"

namespace speller::test {

inline MachineConfig MonochromeConfig() {
  MachineConfig c;
  c.videoMode = 7;
  return c;
}

class HercTest : public ::testing::Test {
 protected:
  HercTest() : config(MonochromeConfig()), machine(config, clock), p(machine.pc(), Build::Hercules) {
    for (int c = 0; c < 256; ++c)
      for (int r = 0; r < 20; ++r) p.display.font[size_t(c * 20 + r)] = SyntheticRow(uint8_t(c), r);
    machine.dos().SetEcho(false);
    p.display.EnterGraphicsMode();
  }

  HerculesCard& card() { return machine.hercules(); }
  // A byte of page 1 (or 0) on line y, column col.
  uint8_t Byte(int y, int col, int page = 1) {
    return machine.pc().Peek(page == 1 ? 0xB800 : 0xB000, uint16_t(HerculesCard::LineOffset(y) + uint32_t(col)));
  }
  void SetByte(int y, int col, uint8_t v) {
    machine.pc().Poke(0xB800, uint16_t(HerculesCard::LineOffset(y) + uint32_t(col)), v);
  }
  uint8_t Pixel(int x, int y) { return card().Pixel(x, y); }
  uint8_t Row(uint8_t c, int r) { return p.display.font[size_t(c * 20 + r)]; }
  std::vector<uint8_t> Page(int page) {
    std::vector<uint8_t> v(0x8000);
    for (uint32_t i = 0; i < v.size(); ++i) v[i] = machine.pc().Peek(page == 1 ? 0xB800 : 0xB000, uint16_t(i));
    return v;
  }
  // Lit pixels on the whole shown page.
  int LitCount() {
    int n = 0;
    for (uint8_t b : card().Picture()) n += b;
    return n;
  }
  void Fill(int y0, int y1, int col0, int col1, uint8_t v) {
    for (int y = y0; y <= y1; ++y)
      for (int c = col0; c <= col1; ++c) SetByte(y, c, v);
  }

  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  Program p;
};

}  // namespace speller::test
