// The operations both cards draw alike, built on the forms of each card.
#include "display/display.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "display/glyph_class.h"
#include "display/herc_display.h"
#include "display/vga_display.h"
#include "text/line_record.h"

namespace speller {

std::unique_ptr<Display> Display::Create(Pc& pc, const BuildProfile& profile) {
  if (profile.build == Build::Hercules) return std::make_unique<HerculesDisplay>(pc, profile);
  return std::make_unique<VgaDisplay>(pc, profile);
}

void Display::ResetVideoMode() {
  Regs r;
  r.setAh(0x0F);
  pc.Int10(r);
  Regs s;
  s.setAh(0x00);
  s.setAl(r.al());
  pc.Int10(s);
  ForgetShown();
}

namespace {

constexpr int kBigDigitLines = 18;

std::array<uint8_t*, 6> Colours(DrawingSettings& s) {
  return {&s.textColour, &s.textBackground, &s.highlightBackground, &s.frameColour, &s.boxFill, &s.shadowColour};
}

}  // namespace

void Display::SaveDrawingSettings() {
  for (uint8_t* c : Colours(settings)) *c = uint8_t(*c << 4);
}

void Display::RestoreDrawingSettings() {
  for (uint8_t* c : Colours(settings)) *c = uint8_t(*c >> 4);
}

void Display::SetStyle(const Style& style) {
  settings.textBackground = style.background;
  settings.boxFill = style.fill;
  settings.frameColour = style.frame;
  settings.textColour = style.ink;
}

void Display::FillWindowRowTable() {
  for (int k = 1; k < int(windowRowTable.size()); ++k) windowRowTable[size_t(k)] = int16_t(44 + 20 * (k - 1));
}

int Display::RowTop(int16_t row) const {
  if (row < 1 || row > profile.windowRows || size_t(row) >= windowRowTable.size()) return -1;
  return windowRowTable[size_t(row)];
}

void Display::DrawDocumentLine(const LineRecord* line, int16_t row, int16_t leftColumn) {
  const int y = RowTop(row);
  if (y < 0 || line == nullptr) return;
  // The block is zero-filled to its end; a scan never reads past it even if
  // the terminator were missing.
  const uint8_t* text = line->text.get();
  const size_t size = text == nullptr ? 0 : line->capacity ? line->capacity : SIZE_MAX;
  size_t at = 0;
  auto byte = [&]() -> uint8_t { return at < size ? text[at] : 0; };
  // Skip the cells left of the window: a cell is a byte with the marks after it.
  for (int i = 1; i < leftColumn && byte() != 0; ++i) {
    ++at;
    while (byte() != 0 && !IsSpacingGlyph(byte())) ++at;
  }
  // The bytes the row is drawn from: up to the terminator, or up to the
  // spacing byte of the first cell past the window, which brings the "+".
  ShownRow wanted;
  wanted.kind = 1;
  const size_t from = at;
  size_t end = at;
  for (int cells = 0;; ++end) {
    const uint8_t b = end < size ? text[end] : 0;
    if (b == 0) {
      wanted.ending = line->flags;
      break;
    }
    if (IsSpacingGlyph(b) && ++cells > profile.windowColumns) {
      wanted.ending = 0xFF;
      break;
    }
  }
  const bool recorded = end - from <= ShownRow::kMaxBytes;
  if (recorded) {
    wanted.length = uint16_t(end - from);
    std::copy(text + from, text + end, wanted.bytes.begin());
    if (RowShows(row, wanted)) return;
  }
  DrawRowCells(line, y, text, size, at);
  if (recorded) NoteRowShown(row, wanted);
}

void Display::DrawEmptyRow(int16_t row) {
  ShownRow wanted;
  wanted.kind = 2;
  if (RowTop(row) >= 0 && RowShows(row, wanted)) return;
  DrawEmptyRowCells(row);
  if (RowTop(row) >= 0) NoteRowShown(row, wanted);
}

bool Display::RowShows(int16_t row, const ShownRow& wanted) {
  ShownScreen& s = shown;
  if (!s.enabled) return false;
  // A font changed since the rows were drawn leaves none of them known.
  if (s.fontChanges != font.changes()) {
    for (ShownRow& r : s.rows) r.serial = 0;
    s.fontChanges = font.changes();
    return false;
  }
  const ShownRow& r = s.rows[size_t(row)];
  const int top = RowTop(row);
  return r.serial != 0 && r.top == top && r.kind == wanted.kind && r.colours == DrawnColours() &&
         r.ending == wanted.ending && r.length == wanted.length &&
         std::equal(wanted.bytes.begin(), wanted.bytes.begin() + wanted.length, r.bytes.begin()) &&
         LinesUnwrittenSince(top, kGlyphRows, r.serial) && RowsAtScreen(top, kGlyphRows);
}

void Display::NoteRowShown(int16_t row, const ShownRow& drawn) {
  ShownScreen& s = shown;
  const int top = RowTop(row);
  ShownRow& r = s.rows[size_t(row)];
  r.serial = 0;
  // Only rows drawn where the screen shows them are known.
  if (!s.enabled || s.fontChanges != font.changes() || !RowsAtScreen(top, kGlyphRows)) return;
  r = drawn;
  r.top = int16_t(top);
  r.colours = DrawnColours();
  r.serial = s.serial++;
}

void Display::DrawNumberField(int32_t value, int16_t col, int16_t width) {
  SetTextColour(14);
  // Decimal digits, most significant first; a negative value keeps its sign.
  std::array<uint8_t, 12> digits{};
  int n = 0;
  uint32_t v = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
  do {
    digits[size_t(n++)] = uint8_t('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) digits[size_t(n++)] = '-';
  // A value wider than the field is cut at its end instead of running on.
  for (int i = 0; i < width; ++i) {
    const uint8_t b = i < n ? digits[size_t(n - 1 - i)] : ' ';
    DrawChar(20, int16_t(col - width + i), 0, b);
  }
}

void Display::DrawBigNumber(int32_t value) {
  if (value < 0) value = 0;
  int c = profile.bigUnitsColumn;
  do {
    DrawBigDigit(int16_t(c), int16_t(value % 10));
    value /= 10;
    c -= 3;
  } while (value > 0);
}

void Display::DrawBigDigit(int16_t col, int16_t digit) {
  ShownScreen& s = shown;
  const int top = BigDigitTop();
  const bool known = s.enabled && digit >= 0 && digit <= 9 && col >= 0 && size_t(col) < s.digits.size() &&
                     RowsAtScreen(top, kBigDigitLines);
  // What a write since the counter was drawn reached is no longer known.
  if (!known || !LinesUnwrittenSince(top, kBigDigitLines, s.counterSerial)) {
    for (ShownDigit& d : s.digits) d.digit = -1;
  } else {
    const ShownDigit& d = s.digits[size_t(col)];
    if (d.digit == digit && d.colours == DrawnColours()) return;
  }
  DrawDigitCells(col, digit);
  if (!known) return;
  // The digit's own writes leave the other digits as they were; the digits
  // the digit's two columns overlap are drawn over.
  for (int c = col - 1; c <= col + 1; ++c)
    if (c >= 0 && size_t(c) < s.digits.size()) s.digits[size_t(c)].digit = -1;
  s.digits[size_t(col)] = ShownDigit{int8_t(digit), DrawnColours()};
  s.counterSerial = s.serial++;
}

void Display::UpdateBigNumber(int32_t value) {
  // After an increment only the units and the run of digits that carried change.
  if (value < 0) value = 0;
  int c = profile.bigUnitsColumn;
  for (;;) {
    const int digit = value % 10;
    DrawBigDigit(int16_t(c), int16_t(digit));
    if (value / 10 == 0) return;
    c -= 3;
    if (digit != 0) return;
    value /= 10;
  }
}

}  // namespace speller
