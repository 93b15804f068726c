// What the drawing operations keep between calls: the font, the drawing
// settings, the address tables and the saved band.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace speller {

// 256 glyphs of 8x20: line r of byte c is byte 20*c + r; bit 7 leftmost.
using GlyphFont = std::array<uint8_t, 5120>;

// The font as the display holds it, read as a GlyphFont. Every change goes
// through the non-const accessors, which count it, so that what was drawn
// with the font before is known to be out of date without comparing glyphs;
// a reference or pointer they give is for writing at once.
class FontStore {
 public:
  FontStore& operator=(const GlyphFont& glyphs) {
    glyphs_ = glyphs;
    ++changes_;
    return *this;
  }
  uint8_t& operator[](std::size_t i) {
    ++changes_;
    return glyphs_[i];
  }
  uint8_t operator[](std::size_t i) const { return glyphs_[i]; }
  uint8_t* data() {
    ++changes_;
    return glyphs_.data();
  }
  const uint8_t* data() const { return glyphs_.data(); }
  static constexpr std::size_t size() { return std::tuple_size_v<GlyphFont>; }
  operator const GlyphFont&() const { return glyphs_; }
  uint64_t changes() const { return changes_; }

 private:
  GlyphFont glyphs_{};
  uint64_t changes_ = 0;
};

// The drawing settings: colour numbers in the lower four bits (the upper four
// keep a colour parked by SaveDrawingSettings), and the plane select of
// InvertCells.
struct DrawingSettings {
  uint8_t textColour = 15;
  uint8_t textBackground = 0;
  uint8_t highlightBackground = 0;
  uint8_t frameColour = 15;
  uint8_t boxFill = 0;
  uint8_t shadowColour = 0;
  uint8_t invertPlanes = 0;
};

inline constexpr std::array<uint16_t, 480> ScreenRows() {
  std::array<uint16_t, 480> rows{};
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = uint16_t(80 * y);
  return rows;
}

// What the display knows the screen shows without looking at it: the serial
// of the last write to each line of the shown screen, and what each window
// row and each digit of the big counter were last drawn with. A row or digit
// asked to show again what it shows, with no write to its lines since, is
// left as it is: its pixels would come out the same. Serial 0 means not
// known.
struct ShownRow {
  static constexpr size_t kMaxBytes = 320;  // longer rows are always drawn
  uint64_t serial = 0;
  int16_t top = 0;
  uint16_t colours = 0;
  uint8_t kind = 0;    // 1 a document line, 2 an empty row
  uint8_t ending = 0;  // the line's flags where its text ends in the row, 0xFF where it goes on
  uint16_t length = 0;
  std::array<uint8_t, kMaxBytes> bytes{};  // the bytes the row is drawn from
};
struct ShownDigit {
  int8_t digit = -1;  // -1: not known
  uint16_t colours = 0;
};
struct ShownScreen {
  // Off: every row and digit is drawn whenever asked (the tests compare).
  bool enabled = true;
  // 64 bits, so that the serials never wrap round.
  uint64_t serial = 1;
  std::array<uint64_t, 480> lineWritten{};
  std::array<ShownRow, 22> rows{};
  // The counter's digits by column, all known as of counterSerial.
  uint64_t counterSerial = 0;
  std::array<ShownDigit, 90> digits{};
  // The font's count of changes when the rows were drawn.
  uint64_t fontChanges = ~uint64_t{0};
};

struct DisplayState {
  FontStore font;
  DrawingSettings settings;
  // Start of each pixel line in video memory (offset within the segment):
  // the visible screen until PrerenderDialogs redirects it for a while.
  std::array<uint16_t, 480> rowTable = ScreenRows();
  uint16_t rowSegment = 0xA000;
  // Byte column and bit of each pixel column.
  std::array<uint8_t, 720> pixelByte{};
  std::array<uint8_t, 720> pixelBit{};
  // Top pixel line of each window row, 1-based (index 0 unused).
  std::array<int16_t, 22> windowRowTable{};
  // The band slot of SaveScreenBand: top line and line count (0: empty).
  int16_t bandTop = 0;
  int16_t bandLines = 0;
  // Hercules build: dialog images kept on the heap (width, height, rows).
  std::vector<uint8_t> helpImage, spellImage, personalImage;
  ShownScreen shown;

  // Every write to the shown screen goes through these, so that what the
  // display knows of a line ends with the write.
  void NoteLineWritten(int y) {
    if (y >= 0 && y < int(shown.lineWritten.size())) shown.lineWritten[size_t(y)] = shown.serial;
  }
  void NoteLinesWritten(int top, int lines) {
    for (int y = top; y < top + lines; ++y) NoteLineWritten(y);
  }
  // A mode set or a change of the card's configuration: nothing is known.
  void ForgetShown() {
    for (ShownRow& r : shown.rows) r.serial = 0;
    shown.counterSerial = 0;
    ++shown.serial;
  }
  // Whether lines top .. top + lines - 1 are unwritten since serial.
  bool LinesUnwrittenSince(int top, int lines, uint64_t serial) const {
    if (serial == 0 || top < 0 || top + lines > int(shown.lineWritten.size())) return false;
    for (int y = top; y < top + lines; ++y)
      if (shown.lineWritten[size_t(y)] > serial) return false;
    return true;
  }
};

}  // namespace speller
