// A fresh VGA machine in graphics mode with a small synthetic font whose
// glyphs show which rows an operation took, and helpers that read pixels.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "display/display.h"
#include "display/glyph_class.h"
#include "display/display.h"
#include "shell/program.h"

namespace speller::test {

// Bytes with a meaning of their own in the synthetic font.
inline constexpr uint8_t kKoKai = 0xA1, kKhoKhai = 0xA2, kKhoKhwai = 0xA4;  // ก ข ค
inline constexpr uint8_t kSaraAa = 0xD2, kSaraIi = 0xD5, kMaiEk = 0xE8;      // า ี ่
inline constexpr uint8_t kSaraU = 0xD8;                                        // ุ

// Spacing glyphs: a different row on every line, with ink and background in
// each. Marks: ink on every one of the 20 rows, so a band shows its limits.
inline uint8_t SyntheticRow(uint8_t c, int r) {
  const bool mark = c == 0xD1 || (c >= 0xD4 && c <= 0xDB) || (c >= 0xE7 && c <= 0xED);
  if (mark) return uint8_t(0x01 << ((c + r) % 7));  // one pixel, never bit 7
  const uint8_t row = uint8_t((c * 5 + r * 23) ^ (r << 4));
  return row == 0 || row == 0xFF ? uint8_t(0x3C) : row;
}

inline std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> b) {
  std::vector<uint8_t> v(b);
  v.push_back(0);
  return v;
}
inline const uint8_t* Str(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() : machine(config, clock), p(machine.pc(), Build::Vga) {
    for (int c = 0; c < 256; ++c)
      for (int r = 0; r < 20; ++r) p.display.font[size_t(c * 20 + r)] = SyntheticRow(uint8_t(c), r);
    p.display.EnterGraphicsMode();
    p.display.FillWindowRowTable();
  }

  uint8_t Pixel(int x, int y) { return machine.vga().Pixel(x, y); }
  VgaCard& card() { return machine.vga(); }

  // The 8 pixels of byte column col on line y as a mask of those equal to colour.
  uint8_t MaskOf(int y, int col, uint8_t colour) {
    uint8_t m = 0;
    for (int i = 0; i < 8; ++i)
      if (Pixel(8 * col + i, y) == colour) m |= uint8_t(0x80 >> i);
    return m;
  }
  // Every pixel of byte column col on line y: ink where mask, background elsewhere.
  void ExpectByte(int y, int col, uint8_t mask, uint8_t ink, uint8_t background) {
    for (int i = 0; i < 8; ++i) {
      const uint8_t want = (mask & (0x80 >> i)) ? ink : background;
      ASSERT_EQ(Pixel(8 * col + i, y), want) << "line " << y << " column " << col << " pixel " << i;
    }
  }
  uint8_t Row(uint8_t c, int r) { return p.display.font[size_t(c * 20 + r)]; }
  uint8_t Bold(uint8_t c, int r) { return uint8_t(Row(c, r) | (Row(c, r) >> 1)); }
  // OR of the glyph rows of bytes, for a cell that merges several glyphs.
  uint8_t Ink(std::initializer_list<uint8_t> glyphs, int r) {
    uint8_t m = 0;
    for (uint8_t g : glyphs) m |= Row(g, r);
    return m;
  }
  // Every pixel of a rectangle has the colour.
  void ExpectArea(int x0, int y0, int x1, int y1, uint8_t colour) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ASSERT_EQ(Pixel(x, y), colour) << "pixel " << x << "," << y;
  }

  // Off-screen memory (the band slot, the drawing area and the dialog image),
  // all four planes, without the scratch byte.
  std::vector<uint8_t> OffScreen() {
    std::vector<uint8_t> v;
    for (int plane = 0; plane < 4; ++plane)
      for (uint32_t o = 38400; o < 0xFFFF; ++o) v.push_back(card().PlaneByte(plane, uint16_t(o)));
    return v;
  }

  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  Program p;
};

// A line record holding text, for the window row operations.
inline std::unique_ptr<LineRecord> MakeLine(const std::vector<uint8_t>& text, uint8_t flags = 0) {
  auto line = std::make_unique<LineRecord>();
  line->capacity = uint16_t(text.size() + 8);
  line->text = std::make_unique<uint8_t[]>(line->capacity);
  for (size_t i = 0; i < text.size(); ++i) line->text[i] = text[i];
  line->flags = flags;
  return line;
}

}  // namespace speller::test
