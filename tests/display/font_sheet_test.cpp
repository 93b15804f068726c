// Sample sheets of the built font for a reader to look at, written to
// test-output/ in the build folder at 1x and 2x: font-sheet.png (all 256
// glyphs, composed Thai lines and the built-in pictures) and font-screen.png
// (the same lines drawn by the program's own text, title and window-row
// operations).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/font.h"
#include "display/glyph_class.h"
#include "display/display.h"
#include "font_test_util.h"
#include "host/png.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace speller {
namespace {

// Composed lines in TIS-620: everyday words, then the consonants whose stems,
// flags and tails meet marks, then Latin with ascenders and descenders.
const std::vector<std::string> kSampleLines = {
    "\xA1\xD4\xB9 \xA2\xE9\xD2\xC7 \xBB\xC5\xD2 \xB9\xE9\xD3 \xB7\xD5\xE8 \xCA\xD8\xB4 "
    "\xAD\xD5\xE8\xBB\xD8\xE8\xB9 \xAE\xD5\xA1\xD2 \xB0\xD2\xB9 \xC4\xE5\xC9\xD5 "
    "\xA4\xC3\xD9\xE8 \xA1\xD1\xEA\xA1",
    "\xBB\xD5\xE8 \xBF\xD7\xE9\xB9 \xBD\xD6\xA1 \xCC\xD5 \xAA\xD5\xE9 \xAB\xD7\xE8\xCD "
    "\xC8\xD6\xA1 \xCA\xD1\xE8\xA7 \xCE\xD6\xE8\xC1 \xAE\xD8 \xAF\xD9 \xCA\xD4\xB7\xB8\xD4\xEC",
    "Tarnvalesk  version 1.04C  bdfhij gjpqy +<. \xA1\xB4 F1 - HELP",
};

std::string OutputDir() {
  const std::string dir = std::string(SPELLER_BUILD_DIR) + "/test-output";
  std::filesystem::create_directories(dir);
  return dir;
}

// A white page with black ink, cells of 8x20 placed by pixel.
struct Page {
  int width, height;
  std::vector<uint32_t> rgb;
  Page(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h), 0xFFFFFF) {}
  void Glyph(const GlyphFont& font, uint8_t c, int x, int y) {
    for (int r = 0; r < kGlyphRows; ++r)
      for (int i = 0; i < 8; ++i)
        if (GlyphRow(font, c, r) & (0x80 >> i)) rgb[size_t(y + r) * size_t(width) + size_t(x + i)] = 0;
  }
  void Shade(int x, int y, int w, int h, uint32_t colour) {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) rgb[size_t(yy) * size_t(width) + size_t(xx)] = colour;
  }
  // A picture of bytes, bit 7 leftmost, `perLine` bytes a line, 1 = ink.
  void Bits(std::span<const uint8_t> bytes, int perLine, int x, int y) {
    for (size_t i = 0; i < bytes.size(); ++i)
      for (int b = 0; b < 8; ++b)
        if (bytes[i] & (0x80 >> b))
          rgb[size_t(y + int(i) / perLine) * size_t(width) + size_t(x + int(i) % perLine * 8 + b)] = 0;
  }
  void Bits16(uint16_t line, int x, int y) {
    const std::array<uint8_t, 2> bytes{uint8_t(line >> 8), uint8_t(line)};
    Bits(bytes, 2, x, y);
  }
  // Spacing bytes open a cell, marks merge into the current one, as text
  // outside document lines is composed.
  void Line(const GlyphFont& font, const std::string& text, int x, int y) {
    int col = -1;
    for (char ch : text) {
      const uint8_t b = static_cast<uint8_t>(ch);
      if (IsSpacingGlyph(b)) ++col;
      Glyph(font, b, x + 8 * std::max(col, 0), y);
    }
  }
};

TEST(FontSheetTest, GlyphsAndComposedLines) {
  const auto font = BuiltFont();
  ASSERT_TRUE(font) << "Kelvaron.FON missing: build the kelvaron_font target";
  // 16 x 16 glyph cells with a 2-pixel pale gutter, then the sample lines.
  const int pitchX = 10, pitchY = 22, lineY0 = 16 * pitchY + 8;
  Page page(16 * pitchX + 2 > 8 * 72 ? 16 * pitchX + 2 : 8 * 72,
            lineY0 + int(kSampleLines.size()) * 24 + 4 + 24);
  for (int c = 0; c < 256; ++c) {
    const int x = 2 + (c % 16) * pitchX, y = 2 + (c / 16) * pitchY;
    page.Shade(x - 1, y - 1, 10, 22, 0xD8E0FF);
    page.Shade(x, y, 8, 20, 0xFFFFFF);
    page.Glyph(*font, uint8_t(c), x, y);
  }
  for (size_t i = 0; i < kSampleLines.size(); ++i)
    page.Line(*font, kSampleLines[i], 8, lineY0 + int(i) * 24);
  // The built-in pictures under the lines: logo, big digits, arrows.
  const int picY = lineY0 + int(kSampleLines.size()) * 24 + 4;
  page.Bits(LogoBitmap, 10, 8, picY);
  for (int d = 0; d < 10; ++d)
    for (int y = 0; y < 18; ++y)
      page.Bits16(uint16_t(~DigitBitmaps[size_t(d)][size_t(y)]), 100 + 18 * d, picY + y);
  for (int a = 0; a < 2; ++a)
    for (int y = 0; y < 9; ++y) page.Bits16(ArrowBitmaps[size_t(a)][size_t(y)], 290 + 20 * a, picY + 4 + y);
  const std::string dir = OutputDir();
  EXPECT_TRUE(WritePng(dir + "/font-sheet.png", page.width, page.height, page.rgb, 1));
  EXPECT_TRUE(WritePng(dir + "/font-sheet-2x.png", page.width, page.height, page.rgb, 2));
}

TEST(FontSheetTest, DrawnByTheProgram) {
  const auto font = BuiltFont();
  ASSERT_TRUE(font) << "Kelvaron.FON missing: build the kelvaron_font target";
  VirtualClock clock;
  MachineConfig config;
  Machine machine(config, clock);
  Program p(machine.pc(), Build::Vga);
  p.display.font = *font;
  p.display.EnterGraphicsMode();
  p.display.FillWindowRowTable();

  // The title bar as start-up draws it, then dialog-style text and window rows.
  p.display.SetTextColour(15);
  p.display.DrawTitleText(11, reinterpret_cast<const uint8_t*>("Tarnvalesk  version"));
  p.display.DrawTitleText(31, reinterpret_cast<const uint8_t*>("1.04C"));
  p.display.DrawTitleText(59, reinterpret_cast<const uint8_t*>(" \xA1\xB4 Ctrl-U -> CANCEL"));
  p.display.settings.textBackground = 1;
  std::vector<std::unique_ptr<LineRecord>> lines;
  for (size_t i = 0; i < kSampleLines.size(); ++i) {
    const std::string& s = kSampleLines[i];
    p.display.DrawText(int16_t(20 + 20 * i), 1, 0, reinterpret_cast<const uint8_t*>(s.c_str()));
    auto line = std::make_unique<LineRecord>();
    line->capacity = uint16_t(s.size() + 1);
    line->text = std::make_unique<uint8_t[]>(line->capacity);
    std::memcpy(line->text.get(), s.c_str(), s.size() + 1);
    p.display.DrawDocumentLine(line.get(), int16_t(4 + i), p.editor.leftColumn);
    lines.push_back(std::move(line));
  }
  p.display.DrawEmptyRow(int16_t(4 + kSampleLines.size()));

  const ScreenPicture shot = machine.panel().ShownPicture();
  ASSERT_EQ(shot.width, 640);
  // Keep the part with text: lines 0 to 44 + 20 * 7.
  const int h = 44 + 20 * int(4 + kSampleLines.size());
  const std::span<const uint32_t> top(shot.rgb.data(), size_t(640 * h));
  const std::string dir = OutputDir();
  EXPECT_TRUE(WritePng(dir + "/font-screen.png", 640, h, top, 1));
  EXPECT_TRUE(WritePng(dir + "/font-screen-2x.png", 640, h, top, 2));
}

}  // namespace
}  // namespace speller
